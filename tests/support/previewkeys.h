#pragma once

// A report window's preview as the clerk asks for it, by its key, read back page by page.

#include "framework/reportwindows.h"
#include "support/keyboard.h"
#include "support/whenopen.h"

#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

namespace testsupport {

// Alt+V in the window in front: the texts the preview's pages hold, then the preview's exit button; `window` is in
// front again afterwards. When no preview opens the test fails naming the boxes shown instead.
inline QStringList previewByKey(QWidget *window, const RealMessageBoxes &boxes)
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
    EXPECT_TRUE(waitFor([&] { return view.ran(); })) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(activate(window));
    return texts;
}

} // namespace testsupport
