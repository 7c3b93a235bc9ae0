#pragma once

// The consignment windows opened from a document window's private session: ST and CS in a temporary data folder,
// the master search windows and the consignment windows registered.

#include "masters/searchfixture.h"

#include "consignment/consignmentwindows.h"

namespace consignmenttest {

class ConsignmentWindowTest : public searchtest::SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        QString error;
        ASSERT_TRUE(database::createMissingDatabases(db(), {}, &error)) << error.toStdString();
        consignment::registerWindows();
    }
};

} // namespace consignmenttest
