#pragma once

// The adjustment windows over any window fixture that has a program folder and the fake message boxes: the program
// editor replaced by a record of the files it would open, the captions of an item group, and OK pressed on a program
// item whose program is missing.

#include "documents/adjustwindows.h"
#include "framework/basiccontrols.h"
#include "framework/programeditor.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace adjusttest {

template <class Base> class AdjustTest : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        framework::setProgramEditor([this](const QString &path) { edited << QFileInfo(path).fileName(); });
    }
    void TearDown() override
    {
        framework::setProgramEditor({});
        Base::TearDown();
    }
    // The folder of the programs the items edit.
    QString programFolder() const { return QDir(this->m_program.path()).filePath(QStringLiteral("prg")); }
    // The captions of a group's buttons, hidden ones too.
    static QStringList captions(framework::opkey *group)
    {
        QStringList out;
        for (int i = 1; group && i <= group->buttonCount(); ++i)
            out << group->button(i)->text();
        return out;
    }
    // OK pressed on `w` with its item `item` chosen as the user chooses it, while `program` is missing from the
    // program folder: the message names its path after `lead` ("S欄位名稱調整檔(", "S匯出檔("), and nothing is
    // edited or created. The path named.
    QString okWithMissingProgram(documents::AdjustWindow *w, int item, const QString &program, const char *lead)
    {
        w->items()->button(item)->click();
        edited.clear();
        this->ui.reset();
        w->confirmButton()->click();
        const QString path = QDir(programFolder()).filePath(program + QStringLiteral(".js"));
        EXPECT_EQ(this->ui.texts(), QStringList{QString::fromUtf8(lead) + path + QStringLiteral("),不存在")});
        EXPECT_TRUE(edited.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(path));
        return path;
    }

    QStringList edited; // the files the program editor was asked to open, by name
};

} // namespace adjusttest
