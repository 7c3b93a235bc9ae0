#pragma once

#include "framework/stdforms.h"

namespace framework {
class scmdbtn;
class stextbox;
} // namespace framework

namespace touchkit {

// `tqtyadd` (`mtqtyadd` on a mobile station, at 0, 0): the quantity keypad of a combo item, opened modally with
// (top, left, quantity). The digits are touched on its keys or typed into `text1`; 確定 (or Enter) replies the
// quantity, a whole number of 0 … 99999 (any other is refused with a message and the keypad stays); 取消, Esc and
// the close box reply the quantity it was opened with.
class tqtyadd : public framework::stdforms
{
    Q_OBJECT
public:
    explicit tqtyadd(bool mobile = false, QWidget *parent = nullptr);
    framework::stextbox *text1() const { return m_text; }
    framework::scmdbtn *digit(int n) const;
    framework::scmdbtn *okButton() const { return m_ok; }
    framework::scmdbtn *clearButton() const { return m_clear; }

    bool confirm();
    void cancel();

protected:
    bool Init(const QVariantList &args) override;

private:
    bool m_mobile;
    QString m_start;
    framework::stextbox *m_text;
    framework::scmdbtn *m_ok = nullptr, *m_clear = nullptr, *m_cancel = nullptr;
};

} // namespace touchkit
