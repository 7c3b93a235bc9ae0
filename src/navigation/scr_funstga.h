#pragma once

#include "framework/stdforms.h"

class QRadioButton;

namespace navigation {

// The launcher's adjustment window: a small modal dialog in which a site edits and compiles the launcher's
// site program (`prg/scr_funstga.js`, the same file as the launcher's `Scr_funstga` on a file system that
// ignores letter case; here found without regard to case). Opened with the form name, which it keeps in
// `pfuture2`; it takes no rights. Of its two options, both captioned "欄位名稱調整(Screen)", only the first
// does anything; the window stays open after each edit so the program can be edited again.
class scr_funstga : public framework::stdforms
{
    Q_OBJECT
public:
    explicit scr_funstga(QWidget *parent = nullptr);

    // The OK button: edits and compiles the program (option 1) or does nothing (option 2).
    void confirm();

protected:
    bool Init(const QVariantList &args) override;

private:
    QRadioButton *m_option1 = nullptr;
};

} // namespace navigation
