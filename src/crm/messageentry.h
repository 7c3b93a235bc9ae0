#pragma once

// The message part that the unidentified-caller window and the partner message entry share: "轉交業務" (a code
// on file in SALES, its name shown beside it), "預計回覆日期" and "留        言" with the phrase book, and the
// refusals of their "留言" in order.

#include <QDate>
#include <QString>

class QGridLayout;
class QLineEdit;

namespace engine {
class DataSession;
}
namespace framework {
class fgetkey;
class getkey;
class stdforms;
class textget;
} // namespace framework

namespace crm {

struct MessageEntry
{
    framework::fgetkey *sales = nullptr;
    QLineEdit *salesName = nullptr;
    framework::getkey *replyDate = nullptr;
    framework::textget *memo = nullptr;

    // Builds the boxes into `grid` from `row` on (rows taken: three).
    static MessageEntry build(framework::stdforms *form, QGridLayout *grid, int &row);
    // SALES in the session, for the salesperson box, unless it is open there already.
    static void openSales(engine::DataSession *session);

    QString salesno() const;
    QDate reply() const;
    QString text() const;
    // "S留言單號要設定為流水號" (message numbers typed by hand), "S未輸入留言內容", "S未輸入轉交業務", the first
    // that applies shown; false when none does.
    bool refused() const;
    void clear();
};

} // namespace crm
