#pragma once
// A station with a customer plan open, the seams of a window test (today, the station's facts,
// message boxes, modal windows, printer and file boxes, the launcher), and the text of a printed
// PDF.
#include "CustomerPlan.h"
#include "Fixtures.h"
#include "core/state/GlobalState.h"
#include "gui/platform/Launcher.h"

#include <QProcess>
#include <QUrl>

namespace qdltest {

// Records the links handed to the desktop instead of opening them.
class RecordingLauncher : public qdl::Launcher {
public:
    RecordingLauncher() { install(this); }
    ~RecordingLauncher() override { install(nullptr); }
    bool openUrl(const QUrl &url) override {
        urls.append(url);
        return answer;
    }
    QList<QUrl> urls;
    bool answer = true;
};

struct CustomerStation {
    explicit CustomerStation(qdl::ConnectMode mode = qdl::ConnectMode::Update,
                             const QString &list = QStringLiteral("RQ_Customer")) {
        plan.openStation(g, mode);
        g.CustomOrAgent = list;
    }
    FixedToday clock{QDate(2026, 3, 10)};
    FakeSystem system;
    ScriptedMessages messages;
    CustomerPlan plan;
    qdl::Global_State g;
};

// The text of a PDF file.
inline QString pdfText(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

template <typename W> W *control(QWidget &window, const char *name) {
    W *w = window.findChild<W *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

} // namespace qdltest
