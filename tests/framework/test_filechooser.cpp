#include "framework/filechooser.h"
#include "support/whenopen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Waits for the file dialog to come up, then hands it to `act`.
void whenDialogShows(std::function<void(QFileDialog *)> act)
{
    testsupport::whenShown(
        []() -> QWidget * {
            QFileDialog *dialog = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
                    dialog = d;
            return dialog;
        },
        [act](QWidget *dialog) { act(static_cast<QFileDialog *>(dialog)); }, u"the file dialog"_s);
}

QAbstractButton *acceptButton(QFileDialog *dialog)
{
    auto *box = dialog->findChild<QDialogButtonBox *>();
    return box ? box->button(QDialogButtonBox::Open) : nullptr;
}

TEST(AnyFileChooser, ShowsItsCaptionLabelAndButtonAndHandsBackTheFileTyped)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"OUTP.XYZ"_s); // any kind of file, not only tables
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    QString caption, label, button;
    bool oneFile = false;
    whenDialogShows([&](QFileDialog *dialog) {
        caption = dialog->windowTitle();
        label = dialog->labelText(QFileDialog::FileName);
        oneFile = dialog->fileMode() == QFileDialog::ExistingFile;
        QAbstractButton *accept = acceptButton(dialog);
        button = accept ? accept->text() : QString();
        auto *edit = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        if (!edit || !accept) {
            ADD_FAILURE() << "no file name box or accept button";
            dialog->reject();
            return;
        }
        dialog->setDirectory(dir.path());
        edit->clear();
        QTest::keyClicks(edit, u"OUTP.XYZ"_s);
        accept->click();
    });
    EXPECT_EQ(framework::chooseAnyFile(nullptr, u"選擇需要修復的表格"_s, u"表格名稱"_s, u"選定"_s), file);
    EXPECT_EQ(caption, u"選擇需要修復的表格"_s);
    EXPECT_EQ(label, u"表格名稱"_s);
    EXPECT_EQ(button, u"選定"_s);
    EXPECT_TRUE(oneFile);

    whenDialogShows([](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_EQ(framework::chooseAnyFile(nullptr, u"選擇需要修復的表格"_s, u"表格名稱"_s, u"選定"_s), QString());
}

} // namespace
