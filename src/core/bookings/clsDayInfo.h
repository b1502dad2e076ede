#pragma once
// One day of the month a calendar shows: its date, whether it is selected or printed in bold,
// and three colours that its owner may carry with it.
#include <QDate>

namespace qdl {

class clsDayInfo {
public:
    QDate DateTime() const { return DateTime_; }
    void setDateTime(const QDate &value) { DateTime_ = value; }
    bool Bold() const { return Bold_; }
    void setBold(bool value) { Bold_ = value; }
    bool Selected() const { return Selected_; }
    void setSelected(bool value) { Selected_ = value; }
    int RectColor() const { return RectColor_; }
    void setRectColor(int value) { RectColor_ = value; }
    int ForeColor() const { return ForeColor_; }
    void setForeColor(int value) { ForeColor_ = value; }
    int BackColor() const { return BackColor_; }
    void setBackColor(int value) { BackColor_ = value; }

private:
    QDate DateTime_;
    bool Bold_ = false;
    bool Selected_ = false;
    int RectColor_ = 0;
    int ForeColor_ = 0;
    int BackColor_ = 0;
};

} // namespace qdl
