#include "FtpPeer.h"

namespace qdltest {

namespace {

const char *ServerScript = R"(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
import logging
logging.disable(logging.CRITICAL)
users = DummyAuthorizer()
users.add_user(sys.argv[2], sys.argv[3], sys.argv[1], perm='elradfmw')
class Handler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        print(cmd + (' ' + arg if cmd == 'TYPE' else ''), flush=True)
        return super().pre_process_command(line, cmd, arg)
Handler.authorizer = users
server = FTPServer(('127.0.0.1', 0), Handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)";

} // namespace

ScriptPeer::ScriptPeer(const char *script, const QStringList &args) {
    process.start(QStringLiteral("/usr/bin/python3"),
                  QStringList{QStringLiteral("-c"), QString::fromLatin1(script)} + args);
    if (process.waitForStarted(10000) && process.waitForReadyRead(10000))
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

FtpPeer::FtpPeer(const QString &home, const QString &user, const QString &password)
    : ScriptPeer(ServerScript, {home, user, password}) {}

} // namespace qdltest
