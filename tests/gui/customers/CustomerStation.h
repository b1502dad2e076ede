#pragma once
// A station with a customer plan open, the seams of a window test (today, the station's facts,
// message boxes, modal windows, printer and file boxes, the launcher), and the text of a printed
// PDF.
#include "CustomerPlan.h"
#include "PdfText.h"

namespace qdltest {

struct CustomerStation : CustomerPlan {
    explicit CustomerStation(qdl::ConnectMode mode = qdl::ConnectMode::Update,
                             const QString &list = QStringLiteral("RQ_Customer"))
        : CustomerPlan(QDate(2026, 3, 10)) {
        openStation(mode);
        g.CustomOrAgent = list;
    }
};

template <typename W> W *control(QWidget &window, const char *name) {
    W *w = window.findChild<W *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

} // namespace qdltest
