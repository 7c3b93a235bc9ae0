#pragma once

// What the tests of the line dialogs (the quantity calculators, the tax-rate dialog) read from a dialog opened as
// the document windows open it: its boxes and buttons by name, and the request a calculator is opened with.

#include "documents/qtycodec.h"
#include "framework/stdforms.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <gtest/gtest.h>

namespace testsupport::dialogs {

// The text box `name` of dialog `w`; a missing one fails the test, naming it.
inline QLineEdit *box(framework::stdforms *w, const QString &name)
{
    auto *b = w->findChild<QLineEdit *>(name);
    EXPECT_TRUE(b) << name.toStdString();
    return b;
}

// The button `name` of dialog `w`; a missing one fails the test, naming it.
inline QPushButton *button(framework::stdforms *w, const QString &name)
{
    auto *b = w->findChild<QPushButton *>(name);
    EXPECT_TRUE(b) << name.toStdString();
    return b;
}

// The request of a three-unit quantity calculator for goods G001 (箱, 盒, PCS) whose line holds `m`, in window
// state `state`.
inline QString qtyRequest(const documents::QtyMakeUp &m, int state)
{
    using namespace Qt::StringLiterals;
    documents::QtyRequest r;
    r.goodno = u"G001"_s;
    r.makeUp = m;
    r.punit1 = u"箱"_s;
    r.punit2 = u"盒"_s;
    r.unit = u"PCS"_s;
    r.state = state;
    return documents::encodeQtyRequest(r, documents::threeUnitRequestDecimals());
}

} // namespace testsupport::dialogs
