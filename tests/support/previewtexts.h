#pragma once

// The preview of a report window as the tests read it: Alt+V on the window in front, the texts of the pages the
// preview window shows, the preview closed by its exit button and the window in front again.

#include "framework/reportwindows.h"
#include "support/keyboard.h"
#include "support/whenopen.h"

#include <QPushButton>

namespace testsupport {

// The texts (trimmed) of the pages of the preview that Alt+V opens; fails the test when none opens.
inline QStringList previewTexts(QWidget *window)
{
    QStringList texts;
    Pending view = whenOpen(QStringLiteral("rptview"), [&](framework::stdforms *v) {
        for (const report::Page &page :
             v->findChild<framework::PageView *>(QStringLiteral("pageview"))->document().pages)
            for (const report::PageItem &item : page.items)
                if (item.kind == report::PageItem::Text)
                    texts << item.text.trimmed();
        v->findChild<QPushButton *>(QStringLiteral("exitbtn"))->click();
    });
    alt('V');
    EXPECT_TRUE(waitFor([&] { return view.ran(); })) << "no preview opened";
    EXPECT_TRUE(activate(window));
    return texts;
}

} // namespace testsupport
