/*
 * Drives the file and folder choosers through their real dialogs and compares what they show and
 * return with a temporary directory. A chooser call returns only once its dialog closes, so each
 * test first queues a handler with whenDialogShows and then calls the chooser. The handler runs
 * while that call is waiting, copies what it needs into the test's locals, and must close the
 * dialog itself. The expectations on those locals come after the call.
 */
#include "framework/filechooser.h"
#include "support/keyboard.h"
#include "support/whenopen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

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
            // Stays null while no file dialog is visible. With several visible, the last one in
            // the list wins, as the loop does not stop at the first.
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
    // Gives null when the dialog has no button box or the box has no Open button, so callers test
    // the result before using it.
    auto *box = dialog->findChild<QDialogButtonBox *>();
    return box ? box->button(QDialogButtonBox::Open) : nullptr;
}

TEST(AnyFileChooser, ShowsItsCaptionLabelAndButtonAndHandsBackTheFileTyped)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"OUTP.XYZ"_s); // any kind of file, not only tables
    QFile f(file);
    // The file must exist on disk, since a dialog in ExistingFile mode does not accept a name that
    // is missing.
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
        // Every early exit rejects the dialog; otherwise the chooser call below would go on
        // waiting.
        if (!edit || !accept) {
            ADD_FAILURE() << "no file name box or accept button";
            dialog->reject();
            return;
        }
        // Only the bare name is typed, so the directory has to be set first for it to resolve to
        // the full path in file.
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

    // A cancelled dialog gives an empty string.
    whenDialogShows([](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_EQ(framework::chooseAnyFile(nullptr, u"選擇需要修復的表格"_s, u"表格名稱"_s, u"選定"_s), QString());
}

// The toolkit's file model writes its dates in the machine's locale (the tests run under C.UTF-8, as a desktop
// started without a Chinese locale): every chooser lists the modified time in the program's, "2026/12/28 10:30".
TEST(FileChoosers, ListTheModifiedTimeInTheProgramsLocale)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"sub"_s));
    QFile f(dir.filePath(u"count.txt"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const std::function<QString()> choosers[] = {
        [&] { return framework::chooseFolder(nullptr, u"請選擇一磁碟目錄"_s, dir.path()); },
        [&] { return framework::chooseOpenFile(nullptr, u"請選擇欲匯入之資料檔"_s, dir.path(), QString()); },
        [&] { return framework::chooseSaveFile(nullptr, u"存檔"_s, dir.path(), QString()); },
    };
    for (const auto &choose : choosers) {
        QStringList shown; // the sub-folder's modified time as listed
        whenDialogShows([&](QFileDialog *dialog) {
            auto *view = dialog->findChild<QTreeView *>(u"treeView"_s);
            if (!view) {
                ADD_FAILURE() << "no list of files";
                dialog->reject();
                return;
            }
            // Finds the row of "sub" under the folder shown, or -1 while it is not listed. The
            // model fills in the background, so the row is waited for and then looked up afresh.
            const auto row = [view] {
                const QAbstractItemModel *m = view->model();
                for (int r = 0; r < m->rowCount(view->rootIndex()); ++r)
                    if (m->index(r, 0, view->rootIndex()).data().toString() == u"sub"_s)
                        return r;
                return -1;
            };
            EXPECT_TRUE(testsupport::waitFor([&] { return row() >= 0; })) << "the folder listed";
            // Column 3 of the file system model is the modified time. If the row never came, shown
            // stays empty and the comparison after the call fails.
            if (const int r = row(); r >= 0)
                shown << view->model()->index(r, 3, view->rootIndex()).data().toString();
            // Escape, as the clerk leaves it, once the dialog has the focus.
            if (!testsupport::waitFor([dialog] { return dialog->isAncestorOf(QApplication::focusWidget()); })) {
                ADD_FAILURE() << "the dialog never took the focus";
                dialog->reject();
                return;
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        EXPECT_EQ(choose(), QString());
        // Month and day carry no leading zero but hours and minutes do: 5 January 2026, 9:05
        // becomes "2026/1/5 09:05".
        const QString written = QFileInfo(dir.filePath(u"sub"_s)).lastModified().toString(u"yyyy/M/d HH:mm"_s);
        EXPECT_EQ(shown, QStringList{written});
    }
}

} // namespace
