#pragma once

#include "framework/stdforms.h"

class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace crm {

// `opentel1` … `opentel4` "來電(一)視窗": the incoming-call pop-up of one telephone line, opened modeless by the
// caller-ID timer with (top, left, kind, code, number, name, address, contact): a window of its own without a title
// bar, in front of the main window, at the launcher's corner of its line. It is placed, filled, and records
// the call at once as a missed-call message (its number kept in `pmsgtno`; blank when none was drawn, or when the
// row could not be written, which is logged and the pop-up still shows). Setting 5/147 (two digits of seconds; "00",
// blanks or anything else: never) closes it unanswered; so does its hot spot. Both put the line's flag back to 0.
// The answer button opens the customer window `ctm` (3, 1, code, number), the supplier window `sup` (3, 3, …) or the
// unidentified-caller window `tunknow` (number, message number), modal when there is no message number, sets the
// line's flag to 1 and closes.
class opentel : public framework::stdforms
{
    Q_OBJECT
public:
    explicit opentel(int line);

    int line() const { return m_line; }
    QString pmsgtno() const { return m_pmsgtno; }
    // The display boxes: kind, code, name, address, contact, number.
    QLineEdit *box(const QString &name) const;
    QPushButton *answerButton() const { return m_answer; }
    QToolButton *hotSpot() const { return m_hotSpot; }
    QTimer *timer() const { return m_timer; }

    void answer();
    // Closed unanswered (hot spot, timer).
    void dismiss();

protected:
    bool Init(const QVariantList &args) override;

private:
    int m_line;
    QString m_pmsgtno;
    QPushButton *m_answer = nullptr;
    QToolButton *m_hotSpot = nullptr;
    QTimer *m_timer = nullptr;
};

// The seconds of setting 5/147 after which a pop-up closes by itself; 0 for never.
int popUpSeconds();

// Registers `opentel1` … `opentel4`.
void registerCallPopUps();

} // namespace crm
