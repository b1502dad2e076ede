/*
 * Runs a Python FTP server (pyftpdlib) as a child process on a loopback port and reads the port
 * from its first output line. FtpPeerOptions becomes fourteen positional arguments, read in the
 * same order by sys.argv[1:15], that select refusals, reply codes, throttling and ways to cut a
 * transfer or drop the session. The server prints each command it receives, with the argument for
 * TYPE, STOR, RNFR, RNTO and DELE, so output() lets a test check the command sequence.
 */
#include "FtpPeer.h"

namespace qdltest {

namespace {

// A refusal rule "450 DELE a.txt#2" refuses only the second "DELE a.txt" with 450; without a code
// the reply is 550, and without "#n" every occurrence is refused. An RNTO also matches as "RNTO
// new from old", naming the file it renames from. Drop rules and the watched path carry out the
// command and hold back its reply; the session closes without that reply once per drop rule, or
// once when the watched path is gone after a DELE or RNTO. When a data connection's received bytes
// reach cutAfter, "stop" ends the server, "stall" stops reading, "drop" closes with SO_LINGER 0
// and no reply, and otherwise the client gets 426.
const char *ServerScript = R"(
import os, socket, struct, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer
import logging
logging.disable(logging.CRITICAL)
(home, user, password, perm, readLimit, cutAfter, cut, onto, partReply, partsCut, gone, refused,
 dropAfter, sizeReply) = sys.argv[1:15]
users = DummyAuthorizer()
users.add_user(user, password, home, perm=perm)
def refusal(rule):
    # "CMD arg#n", or "450 CMD arg#n" with the reply it gets (550 otherwise)
    code, _, rest = rule.partition(' ')
    return (rest, code) if code.isdigit() else (rule, '550')
refusals = [refusal(r) for r in refused.split('|') if r]
drops = [r for r in dropAfter.split('|') if r]
seen = {}     # how many times each command line came
dropped = []  # the rules that have dropped the session ("gone" for `gone`), each once
def nth(line, rule):
    # Whether `line` is the one `rule` names ("CMD arg", or "CMD arg#n": its n-th time only).
    named, _, n = rule.partition('#')
    return line == named and (not n or seen[line] == int(n))
def matches(keys, rule):
    return any(nth(key, rule) for key in keys)
class Handler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        named = cmd in ('TYPE', 'STOR', 'RNFR', 'RNTO', 'DELE')
        print(cmd + (' ' + arg if named else ''), flush=True)
        # An RNTO is known by its line, and by its line with the name it renames from.
        keys = [line]
        if cmd == 'RNTO' and self._rnfr:
            keys.append(line + ' from ' + os.path.basename(self._rnfr))
        for key in keys:
            seen[key] = seen.get(key, 0) + 1
        self._keys = keys
        code = next((code for rule, code in refusals if matches(keys, rule)), None)
        if code:
            self.respond(code + ' Refused.')
            return None
        if cmd == 'SIZE' and sizeReply != '0':
            self.respond(sizeReply + ' Command not understood.')
            return None
        if cmd == 'STOR' and arg.endswith('.part') and partReply != '0':
            self.respond(partReply + ' Refused.')
            return None
        return super().pre_process_command(line, cmd, arg)
    def process_command(self, cmd, *args, **kwargs):
        after = next((r for r in drops if r not in dropped and matches(self._keys, r)), None)
        watched = (gone and 'gone' not in dropped and cmd in ('DELE', 'RNTO') and
                   os.path.lexists(gone))
        if not (after or watched):
            return super().process_command(cmd, *args, **kwargs)
        # The command is carried out; its reply is held back, and not sent when the session drops.
        said = []
        self.respond = lambda resp, *a, **k: said.append(resp)
        try:
            super().process_command(cmd, *args, **kwargs)
        finally:
            del self.respond
        if after or not os.path.lexists(gone):
            dropped.append(after or 'gone')
            self.close()
            return
        for resp in said:
            self.respond(resp)
    def ftp_RNTO(self, path):
        if onto == 'refuse' and self.fs.lexists(path):
            self._rnfr = None
            self.respond('550 Cannot create a file when that file already exists.')
            return None
        return super().ftp_RNTO(path)
class Data(ThrottledDTPHandler):
    read_limit = int(readLimit)
    def handle_read(self):
        super().handle_read()
        if not int(cutAfter) or self.tot_bytes_received < int(cutAfter):
            return
        if partsCut == 'whole' and self.file_obj.name.endswith('.part'):
            return
        if cut == 'stop':
            os._exit(0)
        if cut == 'stall':
            self._cancel_throttler()
            self.del_channel()
            return
        if cut == 'drop':
            self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))
            self._resp = None
        else:
            self._resp = ('426 Connection closed; transfer aborted.', lambda *a: None)
        self.close()
    handle_read_event = handle_read
Handler.authorizer = users
Handler.dtp_handler = Data
server = FTPServer(('127.0.0.1', 0), Handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)";

QString cutName(FtpCut cut) {
    // Reply also falls out of the switch to the final return, so it and any value not listed map
    // to "reply", the 426 cut.
    switch (cut) {
    case FtpCut::StopServer:
        return QStringLiteral("stop");
    case FtpCut::Drop:
        return QStringLiteral("drop");
    case FtpCut::Stall:
        return QStringLiteral("stall");
    case FtpCut::Reply:
        break;
    }
    return QStringLiteral("reply");
}

} // namespace

ScriptPeer::ScriptPeer(const char *script, const QStringList &args) {
    process.start(QStringLiteral("/usr/bin/python3"),
                  QStringList{QStringLiteral("-c"), QString::fromLatin1(script)} + args);
    // If the process does not start, port is never read.
    if (!process.waitForStarted(10000))
        return;
    // The whole line: it may come in pieces.
    while (!process.canReadLine() && process.waitForReadyRead(10000)) {
    }
    port = process.readLine().trimmed().toInt();
}

ScriptPeer::~ScriptPeer() {
    process.kill();
    process.waitForFinished(5000);
}

QString ScriptPeer::output() {
    // Waits up to 200 ms for output and then takes everything buffered, so each call returns only
    // the commands logged since the previous call.
    process.waitForReadyRead(200);
    return QString::fromUtf8(process.readAll());
}

// The order must match the unpacking in the script. An empty dropWhenGone passes an empty
// argument, which turns off the watch on deletes and renames; otherwise the name is joined to the
// home folder.
FtpPeer::FtpPeer(const QString &home, const QString &user, const QString &password,
                 const FtpPeerOptions &o)
    : ScriptPeer(ServerScript,
                 {home, user, password, o.perm, QString::number(o.readLimit),
                  QString::number(o.cutAfter), cutName(o.cut),
                  o.renameOntoRefused ? QStringLiteral("refuse") : QStringLiteral("allow"),
                  QString::number(o.partReply),
                  o.partsCut ? QStringLiteral("cut") : QStringLiteral("whole"),
                  o.dropWhenGone.isEmpty() ? QString() : home + QLatin1Char('/') + o.dropWhenGone,
                  o.refused, o.dropAfter, QString::number(o.sizeReply)}) {}

} // namespace qdltest
