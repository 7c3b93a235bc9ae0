#pragma once

// The settlement windows' walks through their print (`pcashin`, `pcashout`): the layouts in a program folder of the
// test's own, Alt+P in the settlement window, the print's number box typed into by keys, the preview recorded (the
// texts its pages hold) and closed, the print quit.

#include "support/settlementwalk.h"

#include "documents/settlementprintwindow.h"
#include "framework/reportwindows.h"
#include "support/toolbox.h"
#include "support/whenopen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace settlementwalk {

class SettlementPrintWalk : public SettlementWalk
{
protected:
    void SetUp() override
    {
        SettlementWalk::SetUp();
        ASSERT_TRUE(testsupport::useProgramFolder(m_program, {"rpt", "tmp"}));
        for (const char *name : {"rpcashin.json", "rpcashout.json"})
            QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + QString::fromLatin1(name),
                        m_program.filePath(u"rpt/"_s + QString::fromLatin1(name)));
    }
    // What one preview of the print showed and the table it printed.
    struct Printed
    {
        QString number; // the number box as the print opened
        QStringList preview;
        documents::PrintRows rows;
        QString layout;
    };
    // Alt+P; in the print `window`, `typed` (when given) typed into the number box and Tab, then the preview.
    Printed printPreview(const QString &window, const QString &typed = {})
    {
        Printed out;
        testsupport::Pending view = testsupport::whenOpen(u"rptview"_s, [&](framework::stdforms *v) {
            for (const report::Page &page : v->findChild<framework::PageView *>(u"pageview"_s)->document().pages)
                for (const report::PageItem &item : page.items)
                    if (item.kind == report::PageItem::Text)
                        out.preview << item.text.trimmed();
            testsupport::click(v->findChild<QPushButton *>(u"exitbtn"_s));
        });
        testsupport::Pending print = testsupport::whenOpen(window, [&](framework::stdforms *p) {
            auto *pw = static_cast<documents::SettlementPrintWindow *>(p);
            out.number = pw->numberBox()->value().trimmed();
            if (!typed.isEmpty()) {
                testsupport::retype(pw->numberBox()->text1(), typed);
                testsupport::key(Qt::Key_Tab);
            }
            testsupport::click(pw->printBar()->button(u"prvbtn"_s));
            out.rows = pw->lastTable();
            out.layout = pw->lastLayout();
            testsupport::click(pw->printBar()->button(u"exitbtn"_s));
        });
        testsupport::alt('P');
        EXPECT_TRUE(testsupport::waitFor([&] { return print.ran(); }));
        EXPECT_TRUE(view.ran());
        return out;
    }

    QTemporaryDir m_program;
};

} // namespace settlementwalk
