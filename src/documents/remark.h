#pragma once

#include "framework/stdforms.h"

#include <QString>

namespace framework {
class scmdbtn;
class stextbox;
} // namespace framework

namespace documents {

// What sets one line remark dialog apart: its window name, the line view and the text field it edits with
// that field's width, and whether it hands its state on to the phrase picker.
struct LineRemarkKind
{
    QString name;
    QString view;
    QString field;
    int width = 0;
    bool stateToPicker = false;
    QString setName = {}; // the window set's name (the site program it runs); empty: `name`
    QString caption = {}; // the dialog's caption; empty: "備註"
    QString label = {};   // a caption beside the box; empty: none
};

// The line remark dialogs "備註" (the sales line's `outrem` over `rem` (60) of OPITEM_V, the quotation line's
// `quotrem` over `gnote15` (80) of QITEM_V …). One text box bound to the current line of the kind's view (every
// change goes into the line at once, cut to the width; the window's save or undo takes it with the lines) with
// the phrase picker (a chosen phrase is joined to the end of the trimmed text without a separator; a kind may
// hand its state on to the picker), and "離開". Opened with the window's state and, optionally, the alias of the line
// view to edit in place of the kind's; the box takes input, and the phrase picker works, only in states 1 and 3.
// Nothing is handed back.
class LineRemarkDialog : public framework::stdforms
{
    Q_OBJECT
public:
    explicit LineRemarkDialog(const LineRemarkKind &kind);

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

// Registers the dialog of a kind under its name.
void registerLineRemarkDialog(const LineRemarkKind &kind);

// The window's side: opens the remark dialog registered as `name` over the opener's current line in the
// window's state.
void editLineRemark(const QString &name, int state, framework::stdforms *opener);

} // namespace documents
