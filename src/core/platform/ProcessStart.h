#pragma once
// What a program of Quendalimbar does first, before it reads or writes any file.
namespace qdl {

// A write that would take a file past the process's file-size limit fails as any refused write
// does ("File too large"), which the writer reports and recovers from, instead of ending the
// process by the signal the system sends then (in the middle of a plan's transaction, or with
// the options file's lock left behind).
void startProcess();

} // namespace qdl
