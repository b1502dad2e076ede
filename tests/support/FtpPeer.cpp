#include "FtpPeer.h"

namespace qdltest {

namespace {

const char *ServerScript = R"(
import os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer
import logging
logging.disable(logging.CRITICAL)
home, user, password, perm, readLimit, cutAfter, cut = sys.argv[1:8]
users = DummyAuthorizer()
users.add_user(user, password, home, perm=perm)
class Handler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        print(cmd + (' ' + arg if cmd == 'TYPE' else ''), flush=True)
        return super().pre_process_command(line, cmd, arg)
class Data(ThrottledDTPHandler):
    read_limit = int(readLimit)
    def handle_read(self):
        super().handle_read()
        if int(cutAfter) and self.tot_bytes_received >= int(cutAfter):
            if cut == 'stop':
                os._exit(0)
            self._resp = ('426 Connection closed; transfer aborted.', lambda *a: None)
            self.close()
    handle_read_event = handle_read
Handler.authorizer = users
Handler.dtp_handler = Data
server = FTPServer(('127.0.0.1', 0), Handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)";

} // namespace

ScriptPeer::ScriptPeer(const char *script, const QStringList &args) {
    process.start(QStringLiteral("/usr/bin/python3"),
                  QStringList{QStringLiteral("-c"), QString::fromLatin1(script)} + args);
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
    process.waitForReadyRead(200);
    return QString::fromUtf8(process.readAll());
}

FtpPeer::FtpPeer(const QString &home, const QString &user, const QString &password,
                 const FtpPeerOptions &o)
    : ScriptPeer(ServerScript, {home, user, password, o.perm, QString::number(o.readLimit),
                                QString::number(o.cutAfter),
                                o.stopAtCut ? QStringLiteral("stop") : QStringLiteral("drop")}) {}

} // namespace qdltest
