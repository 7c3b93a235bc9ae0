#include "documents/remark.h"

#include "documents/qtyboxes.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace documents {

namespace {

// The remark box: the framework's phrase picker, opened with the dialog's state after the usual arguments when
// the dialog hands it on.
class RemarkBox : public framework::stextbox
{
public:
    RemarkBox(bool stateToPicker, QWidget *parent) : stextbox(parent), m_stateToPicker(stateToPicker) {}

    void dblClick() override
    {
        const QVariantList more = m_stateToPicker ? QVariantList{framework::condflagOf(this)} : QVariantList{};
        if (const auto phrase =
                framework::pickPhrase(this, text().trimmed(), pshowform, plookform, pshowrow, pshowcol, more))
            setText(text().trimmed() + phrase->trimmed());
        setFocus(Qt::OtherFocusReason);
    }

private:
    bool m_stateToPicker;
};
} // namespace

LineRemarkDialog::LineRemarkDialog(const LineRemarkKind &kind)
    : stdforms(kind.setName.isEmpty() ? kind.name : kind.setName)
{
    m_view = kind.view;
    m_field = kind.field;
    m_width = kind.width;
    prepareLineDialog(this, kind.caption.isEmpty() ? u"備註"_s : kind.caption);
    setPxytype(0);
    auto *layout = new QVBoxLayout(this);
    m_box = new RemarkBox(kind.stateToPicker, this);
    m_box->setObjectName(u"Text1"_s);
    m_box->penablephrase = true;
    m_box->setMinimumWidth(m_box->fontMetrics().averageCharWidth() * (m_width + 2));
    if (kind.label.isEmpty()) {
        layout->addWidget(m_box);
    } else {
        auto *row = new QHBoxLayout;
        row->addWidget(new framework::slabel(kind.label, this));
        row->addWidget(m_box, 1);
        layout->addLayout(row);
    }
    m_leave = addLeaveButton(this, layout);
    // The phrase picker sets the whole text (the present text and the phrase), typing changes it: either way
    // the line takes it at once, cut to its width.
    connect(m_box, &QLineEdit::textChanged, this, &LineRemarkDialog::write);
}

bool LineRemarkDialog::Init(const QVariantList &args)
{
    setPcondflag(args.value(0).toInt());
    if (const QString alias = args.value(1).toString().trimmed(); !alias.isEmpty())
        m_view = alias;
    engine::Cursor *line = session() ? session()->cursor(m_view) : nullptr;
    m_loading = true;
    m_box->setText(line && !line->eof() ? line->text(m_field) : QString());
    m_loading = false;
    return true;
}

void LineRemarkDialog::write(const QString &text)
{
    if (m_loading)
        return;
    const QString cut = engine::big5::cut(text, m_width);
    if (cut != text) {
        m_box->setText(cut); // comes back here with the text that fits
        return;
    }
    engine::Cursor *line = session() ? session()->cursor(m_view) : nullptr;
    if (!line || line->eof() || !framework::acceptsInput(pcondflag()))
        return;
    line->setValue(m_field, cut);
}

void editLineRemark(const QString &name, int state, framework::stdforms *opener)
{
    framework::callWindow(name, {state}, opener);
}

void registerLineRemarkDialog(const LineRemarkKind &kind)
{
    framework::registerWindow(kind.name, [kind] { return new LineRemarkDialog(kind); });
}

} // namespace documents
