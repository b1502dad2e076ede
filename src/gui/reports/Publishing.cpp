#include "gui/reports/Publishing.h"

#include "core/platform/BusyPointer.h"
#include "core/platform/Clock.h"
#include "core/platform/FileUploader.h"
#include "core/platform/Folders.h"
#include "core/platform/Mail.h"
#include "core/platform/SystemInfo.h"
#include "core/reports/PublishingSettings.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/platform/ModalRunner.h"
#include "gui/settings/PassWord.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <memory>

namespace qdl {

namespace {

// The board's wait label and mark while the file goes up.
class WaitIndication {
public:
    WaitIndication(Global_State &g, Board *board) {
        if (!board)
            return;
        const int left = board->model.Jour.isEmpty() ? 0 : board->model.Jour[0].Left;
        const int top = board->model.Res_Lib.isEmpty() ? 0 : board->model.Res_Lib[0].Top;
        circle_ = std::make_unique<QLabel>(board);
        circle_->setObjectName(QStringLiteral("cercleWait"));
        circle_->setGeometry(qRound(Board::px(left)), qRound(Board::px(top)), 48, 48);
        circle_->setStyleSheet(QStringLiteral("background: #ff0000; border-radius: 24px;"));
        label_ = std::make_unique<QLabel>(Res_Text(803 + g.Id_Lg), board);
        label_->setObjectName(QStringLiteral("lblwait"));
        label_->move(qRound(Board::px(left + 300)), qRound(Board::px(top + 840)));
        label_->adjustSize();
        for (QLabel *l : {circle_.get(), label_.get()}) {
            l->raise();
            l->show();
        }
        QCoreApplication::processEvents();
    }

private:
    std::unique_ptr<QLabel> circle_;
    std::unique_ptr<QLabel> label_;
};

void forget(QString &secret) {
    secret.fill(QChar(0));
    secret.clear();
}

// The date separator of the system's short date: its first punctuation mark ("/" when it has
// none, as a format of blanks and month names has).
QString dateSeparator() {
    for (const QChar c : SystemInfo::current().regional().shortDateFormat)
        if (c.isPunct() && c != QLatin1Char('\''))
            return QString(c);
    return QStringLiteral("/");
}

} // namespace

void SendAvailaility(Global_State &g, const QString &Section, Board *board, QWidget *parent) {
    const std::optional<PublishingService> service = serviceOfSection(Section);
    if (!service)
        return;
    PublishingSettings s = readPublishingSettings(g.PathIni, *service);
    const struct Forget {
        PublishingSettings &s;
        ~Forget() {
            forget(s.PasswordF);
            forget(s.PasswordC);
        }
    } forgetting{s};

    // The account names the file: it must name one in the plan's folder (and a plan be open).
    if (!usableFileBaseName(s.UserNameF) || g.D_nom.isEmpty()) {
        msgBox(673, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    const QString fileName = availabilityFileName(*service, s.UserNameF);
    const QString local = joinPath(g.D_nom, fileName);
    if (msgBox(682, g.Id_Lg, MsgIcon::Information, MsgButtons::OkCancel, MsgAnswer::Ok, fileName) !=
        MsgAnswer::Ok)
        return;
    if (QFileInfo::exists(local) &&
        msgBox(428, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return;

    // Everything is checked before the file is written; it replaces the old one only whole.
    const std::optional<int> days = publishedDays(s.NbDays);
    AvailabilityTables tables;
    bool written = false;
    QString error;   // the system's reason when the file could not be written
    DbStatus answer; // whether the plan answered
    if (days) {
        const BusyScope busy;
        const DbRead<QList<RowResource>> read = SetAvailabilityTables(g, *days, tables);
        answer = read.status;
        const QList<RowResource> &resources = read.value;
        if (read.ok() && categoriesInRange(resources)) {
            AvailabilityFacts facts;
            facts.userNameF = s.UserNameF;
            facts.passwordF = s.PasswordF;
            facts.nbDaysText = s.NbDays;
            facts.nbDays = *days;
            facts.firstDay = availabilityFirstDay(today(), dateSeparator());
            facts.resources = resources;
            for (const QString &name : g.Category_Name)
                facts.categoryNames << name;
            facts.tables = &tables;
            QStringList lines = availabilityLines(*service, facts);
            forget(facts.passwordF);
            written = writeAvailabilityFile(local, lines, &error);
            if (!lines.isEmpty())
                forget(lines[0]);
        }
    }
    // Nothing is written, nor sent, from a plan that did not answer.
    if (!answer.ok()) {
        msgBoxRefusedRead(g.Id_Lg, answer);
        return;
    }
    if (!written) {
        msgBoxWithReason(673, g.Id_Lg, MsgIcon::Critical, QString(), error);
        return;
    }

    if (s.Server.isEmpty()) {
        msgBox(672, g.Id_Lg, MsgIcon::Information);
        return;
    }
    // The station's own connection state; a server that is down shows when it is reached.
    if (!IsConnected()) {
        msgBox(378, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    // Values that would end an FTP command, or a server that names no host, send nothing.
    if (!usableServerName(s.Server) || breaksFtpCommand(s.UserNameC) ||
        breaksFtpCommand(s.PasswordC)) {
        msgBox(805, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    if (s.Verify) {
        g.Code_Acces = s.PasswordC;
        PassWord prompt(
            g, [&g](const QString &typed) { return typed == g.Code_Acces; }, parent);
        runModal(prompt);
        forget(g.Code_Acces);
        if (!g.Flg_OkCl)
            return;
    }
    const QString remote = s.Directory + fileName;
    if (breaksFtpCommand(remote)) {
        msgBox(800, g.Id_Lg, MsgIcon::Critical);
        return;
    }

    FtpOutcome outcome;
    FileReason why; // why the transfer failed before the server was asked, when it did
    {
        const WaitIndication wait(g, board);
        const BusyScope busy;
        FtpTransfer t;
        t.server = s.Server;
        t.user = s.UserNameC;
        t.password = s.PasswordC;
        t.localPath = local;
        t.remotePath = remote;
        t.timeoutSeconds = s.timeoutSeconds;
        FileUploader &uploader = FileUploader::current();
        outcome = uploader.send(t);
        why = uploader.reason();
        forget(t.password);
    }
    switch (outcome) {
    case FtpOutcome::Sent:
        msgBox(798, g.Id_Lg, MsgIcon::Information);
        break;
    case FtpOutcome::NoSession:
        msgBox(799, g.Id_Lg, MsgIcon::Critical);
        break;
    case FtpOutcome::ConnectionFailed:
        msgBox(805, g.Id_Lg, MsgIcon::Critical);
        break;
    case FtpOutcome::TransferFailed:
        msgBoxWithReason(800, g.Id_Lg, MsgIcon::Critical, QString(), reasonText(why, g.Id_Lg));
        break;
    }
}

} // namespace qdl
