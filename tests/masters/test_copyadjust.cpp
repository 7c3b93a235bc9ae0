// The copy dialogs and the adjustment windows, opened by name from a master window as a user does.

#include "mastersfixture.h"

#include "framework/keyboxes.h"
#include "framework/programeditor.h"
#include "masters/mastercopy.h"
#include "support/keyboard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace Qt::StringLiterals;
using masters::mastercopy;

namespace {

struct CopyCase
{
    const char *name;
    const char *caption;
    const char *label;
    const char *seek;
    const char *table;
    const char *keyField;
    int width;
};

const CopyCase kCopies[] = {
    {"ctmcopy", "客戶資料拷貝視窗", "客戶代號", "seekctm", "CTM", "ctmno", 10},
    {"supcopy", "廠商資料拷貝視窗", "廠商代號", "seeksup", "SUP", "supno", 10},
    {"goodref", "貨品基本拷貝資料輸入", "貨品代號", "seekgood", "GOODS", "goodno", 20},
};

class CopyDialogTest : public masterstest::MastersTest, public ::testing::WithParamInterface<CopyCase>
{
protected:
    void TearDown() override
    {
        framework::unregisterWindow(QString::fromUtf8(GetParam().seek));
        MastersTest::TearDown();
    }
    // Opens the dialog from a master window and lets `drive` act in it; returns what the dialog hands back.
    QString run(const std::function<void(mastercopy *)> &drive)
    {
        doctest::DocWindow *opener = openWindow();
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<mastercopy *>(framework::stdforms::openWindow(QString::fromUtf8(GetParam().name)));
            ASSERT_TRUE(w);
            drive(w);
            if (w->isOpen()) { // a refusal left it open: quit
                w->quitButton()->click();
            }
        });
        return framework::callWindow(QString::fromUtf8(GetParam().name), {}, opener).value_or(u"<missing>"_s);
    }
    // Into the dialog's code box.
    static void type(mastercopy *w, const QString &text)
    {
        testsupport::retype(w->fgetkey1()->text1(), text, testsupport::Reach::Focus);
    }
};

TEST_P(CopyDialogTest, ReturnsAFiledCodeAtFullWidthAndRefusesOneNotOnFile)
{
    const CopyCase &c = GetParam();
    const int width = c.width;
    add(QString::fromUtf8(c.table), {{QString::fromUtf8(c.keyField), u"A1"_s}});
    add(QString::fromUtf8(c.table), {{QString::fromUtf8(c.keyField), QString(width, u'B')}});

    // A short code comes back padded; the caption, label and start value are the dialog's.
    QString answer = run([&](mastercopy *w) {
        EXPECT_EQ(w->caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->fgetkey1()->caption(), QString::fromUtf8(c.label));
        EXPECT_EQ(w->fgetkey1()->value(), std::string(c.name) == "goodref" ? QString(width, u' ') : QString());
        EXPECT_EQ(w->pcondflag(), framework::CondEditing);
        type(w, u"A1"_s);
        w->okButton()->click();
    });
    EXPECT_EQ(answer, u"A1"_s.leftJustified(width, u' '));

    // A longer code is cut to the width for the check and for the answer.
    answer = run([&](mastercopy *w) {
        type(w, QString(width, u'B') + u"XY"_s);
        w->okButton()->click();
    });
    EXPECT_EQ(answer, QString(width, u'B'));

    // A code not on file: the stop box, the dialog stays; quit then gives an empty text.
    ui.reset();
    bool stayed = false;
    answer = run([&](mastercopy *w) {
        type(w, u"ZZ9"_s);
        w->okButton()->click();
        stayed = w->isOpen();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(ui.texts(), QStringList{u"S此資料不在檔內"_s}); // the key box's stop box
    EXPECT_EQ(answer, QString());

    // A blank code confirmed: blanks of the width, which callers treat as quitting.
    answer = run([&](mastercopy *w) {
        type(w, QString());
        w->fgetkey1()->setValue(QString());
        w->okButton()->click();
    });
    EXPECT_EQ(answer, QString(width, u' '));
}

TEST_P(CopyDialogTest, F2OpensTheMastersSearchWindowWithTheTypedText)
{
    const CopyCase &c = GetParam();
    add(QString::fromUtf8(c.table), {{QString::fromUtf8(c.keyField), u"A10"_s}});
    doctest::SearchStandIn::Record record;
    const QString picked = u"A10"_s.leftJustified(c.width, u' ');
    framework::registerWindow(QString::fromUtf8(c.seek),
                              [&record, picked] { return new doctest::SearchStandIn(picked, &record); });
    const QString answer = run([&](mastercopy *w) {
        type(w, u"A"_s);
        QTest::keyClick(w->fgetkey1()->text1(), Qt::Key_F2);
        EXPECT_EQ(w->fgetkey1()->value(), picked);
        w->okButton()->click();
    });
    ASSERT_EQ(record.calls, 1);
    EXPECT_EQ(record.args.value(0).toString().trimmed(), u"A"_s);
    EXPECT_EQ(answer, picked);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, CopyDialogTest, ::testing::ValuesIn(kCopies),
                         [](const auto &info) { return std::string(info.param.name); });

class AdjustmentTest : public masterstest::MastersTest, public ::testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        framework::setProgramEditor([this](const QString &path) { edited << path; });
    }
    void TearDown() override
    {
        framework::setProgramEditor({});
        MastersTest::TearDown();
    }
    void write(const QString &name, const QByteArray &text)
    {
        QDir(m_program.path()).mkpath(u"prg"_s);
        QFile f(QDir(m_program.path()).filePath(u"prg/"_s + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QStringList edited;
};

TEST_P(AdjustmentTest, EditsAndCompilesTheMasterWindowsProgramAndReportsAMissingOne)
{
    const QString name = QString::fromUtf8(GetParam());
    auto *w = openNamed<masters::scr_master>(name, {});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"調整視窗"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    const QList<QRadioButton *> options = w->findChildren<QRadioButton *>();
    ASSERT_EQ(options.size(), 2);
    for (QRadioButton *o : options)
        EXPECT_EQ(o->text(), u"欄位名稱調整(Screen)"_s);

    // Missing: reported each time, nothing edited or created.
    for (int i = 0; i < 2; ++i)
        w->okButton()->click();
    const QString path = QDir(QDir(m_program.path()).filePath(u"prg"_s)).filePath(name + u".js"_s);
    EXPECT_EQ(ui.texts(), (QStringList{u"S欄位名稱調整檔("_s + path + u"),不存在"_s,
                                       u"S欄位名稱調整檔("_s + path + u"),不存在"_s}));
    EXPECT_TRUE(edited.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));

    // Found without regard to case, edited, then compiled; either option leads to the same program.
    const QString file = u"Scr_"_s + name.mid(4, 1).toUpper() + name.mid(5) + u".js"_s;
    write(file, "var caption = 1;\n");
    for (QRadioButton *o : options) {
        ui.reset();
        o->click();
        w->okButton()->click();
        EXPECT_EQ(ui.texts(), QStringList{u"S請按確定鈕開始編譯程式!"_s});
    }
    ASSERT_EQ(edited.size(), 2);
    EXPECT_EQ(QFileInfo(edited.at(0)).fileName(), file);
    EXPECT_EQ(edited.at(0), edited.at(1));

    // A program with an error: the compile names the file and the line.
    write(file, "var a = 1;\nvar b = ;\n");
    ui.reset();
    w->okButton()->click();
    ASSERT_EQ(ui.texts().size(), 2);
    EXPECT_TRUE(ui.texts().at(1).startsWith(u"W調整程式prg/"_s + file + u"有誤,請修正: prg/"_s + file + u":2:"_s))
        << ui.texts().at(1).toStdString();
    EXPECT_TRUE(w->isOpen());
    w->closeButton()->click();
    EXPECT_FALSE(w->isOpen());
}

INSTANTIATE_TEST_SUITE_P(Windows, AdjustmentTest, ::testing::Values("scr_ctm", "scr_goods", "scr_sup"));

TEST_F(AdjustmentTest, TheEditorWritesTheProgramAndAsksBeforeLeavingUnsavedText)
{
    write(u"Scr_ctm.js"_s, "var a = 1;\n");
    const QString path = QDir(m_program.path()).filePath(u"prg/Scr_ctm.js"_s);
    auto read = [&] {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    };
    {
        framework::ProgramEditorDialog editor(path);
        EXPECT_EQ(editor.editor()->toPlainText(), u"var a = 1;\n"_s);
        editor.editor()->setPlainText(u"var a = 2;\n"_s);
        ASSERT_TRUE(editor.save());
        EXPECT_EQ(read(), u"var a = 2;\n"_s);
        // Changed again: leaving asks, No leaves the file as it was.
        editor.editor()->selectAll();
        editor.editor()->insertPlainText(u"var a = 3;\n"_s);
        ui.answer({runtime::AnswerNo});
        editor.leave();
        EXPECT_EQ(ui.texts().value(0), u"Y程式已修改,是否存檔?"_s);
        EXPECT_EQ(read(), u"var a = 2;\n"_s);
    }
    {
        framework::ProgramEditorDialog editor(path);
        editor.editor()->selectAll();
        editor.editor()->insertPlainText(u"var a = 4;\n"_s);
        ui.answer({runtime::AnswerYes});
        editor.leave();
        EXPECT_EQ(read(), u"var a = 4;\n"_s);
    }
}

TEST_F(AdjustmentTest, WithoutAStandInTheWindowWaitsForTheModalEditor)
{
    framework::setProgramEditor({});
    write(u"scr_sup.js"_s, "var a = 1;\n");
    auto *w = openNamed<masters::scr_master>(u"scr_sup"_s, {});
    ASSERT_TRUE(w);
    bool editorOpen = false;
    QTimer::singleShot(0, [&] {
        auto *editor = qobject_cast<framework::ProgramEditorDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(editor);
        editorOpen = true;
        EXPECT_TRUE(ui.texts().isEmpty()); // the compile waits for the editor
        editor->editor()->selectAll();
        editor->editor()->insertPlainText(u"var a = ;\n"_s);
        editor->findChild<QPushButton *>(u"savebtn"_s)->click();
        editor->findChild<QPushButton *>(u"closebtn"_s)->click();
    });
    w->okButton()->click();
    EXPECT_TRUE(editorOpen);
    ASSERT_EQ(ui.texts().size(), 2);
    EXPECT_EQ(ui.texts().at(0), u"S請按確定鈕開始編譯程式!"_s);
    EXPECT_TRUE(ui.texts().at(1).startsWith(u"W調整程式prg/scr_sup.js有誤,請修正: prg/scr_sup.js:1:"_s))
        << ui.texts().at(1).toStdString();
}

} // namespace
