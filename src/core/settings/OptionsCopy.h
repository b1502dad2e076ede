#pragma once
// The copy of the options file that a plan keeps in its table `Option` (one row, one text column
// `Option`). No access code and no password ever goes into a plan: the copy leaves out every key
// of kind Secret of the option table, and restoring a copy keeps the station's own.
#include "core/platform/db/Connection.h"

#include <QString>

namespace qdl {

// The options file's whole text, line by line as it stands, without the lines of the secret
// keys. A null text when the file is missing or cannot be read.
QString optionsTextWithoutSecrets(const QString &iniPath);

// Rewrites the options file at `iniPath` from a plan's copy `planText`, in one atomic write:
// every line of the copy except its secret keys, with the station's own secret keys (as its
// options file holds them now) in their place. False, with the file left as it was, when the copy
// is empty, the station's file cannot be read, or the file cannot be written.
bool restoreOptionsText(const QString &iniPath, const QString &planText);

// Stores the options file at `iniPath`, without its secrets, as the options copy of the plan
// open on `plan`: the first row of `Option` gets the text, a row is added when the table has
// none; one transaction, or one step of the caller's (undone alone when it fails). A failure (no
// plan open, the file cannot be read, the plan is open for reading only, the row cannot be
// written) leaves the table as it was.
DbStatus saveOptionsCopy(const ConnectionPtr &plan, const QString &iniPath);

enum class OptionsCopyRestore {
    Restored, // the options file now holds the plan's copy
    NoCopy,   // the plan holds no copy or an empty one: the options file was left alone
    Failed,   // the station's options file could not be read, or not written
};

// Rewrites the options file at `iniPath` from the copy in the plan open on `plan`, in one
// atomic write: the copy's lines without its secrets, the station's own codes and passwords, its
// `Version` and `LastFile` as they were, and `Updating` set to `stationUpdating` (the station's
// mode as it runs now). `status` is the plan's answer to the read of its copy: a plan that
// refuses it (another station holding it, above all), or no plan open, gives no outcome and
// leaves the file as it was. On Failed and NoCopy the file is as it was too.
DbRead<OptionsCopyRestore> restoreOptionsCopy(const ConnectionPtr &plan, const QString &iniPath,
                                              const QString &stationUpdating);

} // namespace qdl
