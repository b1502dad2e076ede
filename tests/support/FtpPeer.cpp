#include "FtpPeer.h"

namespace qdltest {

namespace {

const char *ServerScript = R"(
import os, socket, struct, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer
import logging
logging.disable(logging.CRITICAL)
home, user, password, perm, readLimit, cutAfter, cut, onto = sys.argv[1:9]
users = DummyAuthorizer()
users.add_user(user, password, home, perm=perm)
class Handler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        named = cmd in ('TYPE', 'STOR', 'RNFR', 'RNTO', 'DELE')
        print(cmd + (' ' + arg if named else ''), flush=True)
        return super().pre_process_command(line, cmd, arg)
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
    : ScriptPeer(ServerScript,
                 {home, user, password, o.perm, QString::number(o.readLimit),
                  QString::number(o.cutAfter), cutName(o.cut),
                  o.renameOntoRefused ? QStringLiteral("refuse") : QStringLiteral("allow")}) {}

} // namespace qdltest
