#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace engine {
struct FieldDef;
}

namespace framework {

// What an entry box takes as the clerk types: never more than it can hold, and only what its mask allows.
//
// - Width: a box's length limit (QLineEdit::maxLength, set by the window or from the bound field) counts Big5
//   bytes as a C(n) field does: a letter or digit 1, a Chinese character 2. Typing or pasting past it is refused.
// - A numeric mask ("99999.9999", as getimk builds it): an optional sign, at most the digits before the point
//   and after it that the mask has; letters and a second point are refused.
// - A date mask: the date format of the settings (getmark(31,1)) as fixed digit places with their separators
//   ("9999.99.99" for the era, "99/99/9999" month or day first, "9999/99/99" year first); only digits go in, a
//   typed separator moves on to the next part. Leaving a box that holds an impossible date (30 February, month
//   13) shows "日期有誤,請檢查!" and keeps the focus there; a blank date is let through.
//
// - A fixed width: a box that shows a stored field or a settings position padded to its width (a grid's text
//   cell, the settings windows' boxes) takes no more Big5 bytes than the field holds, its trailing blanks (which
//   are not stored) aside, whoever puts the text in; optionally only some characters besides blanks.
//
// Every text box of the framework (stextbox, the key boxes, getkey's Text1) carries the width rule from the
// start; the masks and fixed widths are set by the window, the grid or fitToField. This one validator serves them
// all.

// The validator behind the width rule, the fixed widths and the numeric masks. A text the program put in that is
// already longer than the box's length limit is never made worse: deleting from it is allowed.
class BoxValidator : public QValidator
{
    Q_OBJECT
public:
    explicit BoxValidator(QLineEdit *box);
    // A numeric mask of nines with an optional point; empty: any text (only the width rule).
    void setNumericMask(const QString &mask);
    QString numericMask() const { return m_mask; }
    // A fixed width of `bytes` Big5 bytes in place of the box's length limit (0: the length limit again), and the
    // only characters taken besides blanks (empty: any).
    void setFieldWidth(int bytes, const QString &allowed = {});

    State validate(QString &input, int &pos) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool numberFits(const QString &input) const;

    QLineEdit *m_box;
    mutable int m_width = 0; // the width of the text last taken
    bool m_typing = false;   // a key or an input method's text is being taken
    QString m_mask;
    int m_whole = 0;
    int m_decimals = 0;
    int m_fieldWidth = 0;
    QString m_allowed;
};

// The validator of a box, made when the box has none yet (null when the box carries a validator of another
// kind, which the window set and keeps).
BoxValidator *boxValidator(QLineEdit *box);
// A box that takes only numbers in the shape of `mask` ("9999999999.99", getimk: a sign, at most the digits
// before and after the point that the mask has).
void setNumericMask(QLineEdit *box, const QString &mask);
// A box of a fixed width of `bytes` Big5 bytes (a Chinese character takes two; trailing blanks do not count, so a
// box opened padded to its width still takes typing), taking only `allowed` besides blanks when that is not empty;
// no numeric mask.
void limitWidth(QLineEdit *box, int bytes, const QString &allowed = {});

// The date mask of the date format in force: "9999.99.99", "99/99/9999" or "9999/99/99" as Qt input-mask text.
QString dateInputMask();
// Makes `box` a date box: the mask above, and the leaving check of an impossible date chained before the check
// the box had (its InputGate; none made here for a box without one).
void setDateMask(QLineEdit *box);
bool isDateBox(const QLineEdit *box);
// Whether a date box's text is a blank date or a date that exists; whether it is blank (no digit typed).
bool dateTextOk(const QString &text);
bool isBlankDate(const QString &text);
// The check a date box (or a grid's date cell) runs on leaving: true for a good or blank date, else the message
// "日期有誤,請檢查!" and false.
bool checkDateText(const QString &text);
bool checkBoxDate(QLineEdit *box);

// Fits a box to the field it shows: C(n) its width in Big5 bytes, N(w,d) the mask getimk(w, d), an integer
// whole digits, a date the date mask. A box the window already gave a mask or a validator of its own keeps it;
// memos and logical fields are left alone.
void fitToField(QLineEdit *box, const engine::FieldDef &field);

} // namespace framework
