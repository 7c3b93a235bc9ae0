/*
 * Makes the number boxes and button rows of the small line dialogs and moves values between boxes
 * and decimals. A dialog is prepared first, then filled with boxes, and its buttons are added at
 * the end of its layout. The functions keep no state; the widgets belong to their Qt parent.
 */
#include "documents/qtyboxes.h"

#include "documents/qtycodec.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/inputboxes.h"
#include "framework/stdforms.h"
#include "runtime/msgbox.h"

#include <QBoxLayout>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace documents {

framework::stextbox *numberBox(QWidget *parent, const QString &name, const QString &mask, const QString &caption)
{
    auto *box = new framework::stextbox(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    framework::setNumericMask(box, mask);
    box->setToolTip(caption);
    return box;
}

// The caller cannot tell a blank box from a typed 0.
engine::Decimal boxNumber(const QLineEdit *box)
{
    return readFixedNumber(box->text()).value_or(engine::Decimal());
}

void showNumber(QLineEdit *box, const engine::Decimal &value, int decimals)
{
    // setText can emit textChanged but not textEdited, so handlers of the latter react to typing
    // alone.
    box->setText(value.toString(decimals));
}

bool refuseTooWide(QWidget *box, const QString &caption)
{
    runtime::msgbox(u"W"_s + caption + u"的數值超過欄位寬度,請重新輸入"_s);
    // A null, disabled or unfocusable box still gets the message, just no focus.
    if (box && box->isEnabled() && box->focusPolicy() != Qt::NoFocus)
        box->setFocus(Qt::OtherFocusReason);
    return false;
}

// Call it before the dialog is shown, as Qt does not apply a new modality to a visible window.
void prepareLineDialog(framework::stdforms *dialog, const QString &caption)
{
    dialog->setCaption(caption);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setPgetkey(QString());
    dialog->setPpointer(QString());
    dialog->setPcmdmenu(QString());
}

DialogButtons addDialogButtons(QWidget *window, QBoxLayout *layout, const std::function<void()> &confirm,
                               const std::function<void()> &quit, const std::function<void()> &compute)
{
    DialogButtons b;
    std::tie(b.confirm, b.quit) = framework::addConfirmQuitRow(window, layout, u"surebtn"_s, u"quitbtn"_s);
    QObject::connect(b.confirm, &QPushButton::clicked, window, confirm);
    QObject::connect(b.quit, &QPushButton::clicked, window, quit);
    // Without a compute action the pointer stays null, so callers must test it before use.
    if (compute) {
        b.compute = new framework::scmdbtn(QString(), window);
        b.compute->setObjectName(u"trybtn"_s);
        b.compute->setIcon(window->style()->standardIcon(QStyle::SP_BrowserReload));
        QObject::connect(b.compute, &QPushButton::clicked, window, compute);
        // Takes the layout's last item to be the row just added, so nothing may be put into the
        // layout in between.
        if (auto *row = qobject_cast<QBoxLayout *>(layout->itemAt(layout->count() - 1)->layout()))
            row->addWidget(b.compute);
    }
    return b;
}

framework::scmdbtn *addLeaveButton(framework::stdforms *dialog, QBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    // The stretch ahead of the button pushes it to the right edge.
    row->addStretch(1);
    auto *leave = new framework::scmdbtn(u"離開"_s, dialog);
    leave->setObjectName(u"Command1"_s);
    row->addWidget(leave);
    layout->addLayout(row);
    QObject::connect(leave, &QPushButton::clicked, dialog, &framework::stdforms::release);
    return leave;
}

} // namespace documents
