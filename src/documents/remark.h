#pragma once

#include "framework/stdforms.h"

namespace framework {
class scmdbtn;
class stextbox;
} // namespace framework

namespace documents {

// The line remark dialogs "備註": `outrem` edits `rem` (60) of the current sales line (OPITEM_V), `quotrem`
// `gnote15` (80) of the current quotation line (QITEM_V). One text box bound to the line (every change goes
// into the line at once, cut to the width; the window's save or undo takes it with the lines) with the phrase
// picker (a chosen phrase is joined to the end of the trimmed text without a separator; `outrem` hands its state
// on to the picker), and "離開". Opened with the
// window's state as the one argument; the box takes input, and the phrase picker works, only in states 1 and 3. Nothing
// is handed back.
class LineRemarkDialog : public framework::stdforms
{
    Q_OBJECT
public:
    explicit LineRemarkDialog(const QString &name);

    framework::stextbox *remarkBox() const { return m_box; }
    framework::scmdbtn *leaveButton() const { return m_leave; }
    int width() const { return m_width; }

protected:
    bool Init(const QVariantList &args) override;

private:
    void write(const QString &text);

    QString m_view;
    QString m_field;
    int m_width = 0;
    framework::stextbox *m_box;
    framework::scmdbtn *m_leave;
    bool m_loading = false;
};

// The window's side: opens `outrem` or `quotrem` over the opener's current line in the window's state.
void editLineRemark(const QString &name, int state, framework::stdforms *opener);

// Registers `outrem` and `quotrem`.
void registerRemarkDialogs();

} // namespace documents
