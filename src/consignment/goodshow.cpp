/*
 * Shows a goods photo in a dialog opened by name. showGoodsPhoto looks the path up in the opener's
 * database and passes it on with the goods code; Init then puts it in the picture box. The
 * window's name has to be registered before the first opening.
 */
#include "consignment/goodshow.h"

#include "database/rules/tablerows.h"
#include "documents/qtyboxes.h"
#include "engine/big5.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/getimage.h"
#include "framework/inputboxes.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace consignment {

goodshow::goodshow() : stdforms(u"goodshow"_s)
{
    documents::prepareLineDialog(this, u"貨品照片查詢視窗"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    auto *layout = new QVBoxLayout(this);
    m_picture = new framework::getimage(this);
    m_picture->setObjectName(u"Getimage1"_s);
    layout->addWidget(m_picture);
    m_leave = documents::addLeaveButton(this, layout);
}

bool goodshow::Init(const QVariantList &args)
{
    setPcondflag(framework::CondBrowsing);
    // Argument 1 is the path, after the goods code; a shorter list yields an empty path.
    m_picture->getkey1()->setValue(args.value(1).toString().trimmed());
    m_picture->showPicture();
    return true;
}

QString goodsPhotoPath(engine::Database &db, const QString &goodno)
{
    // A code wider than a goods code names no goods, never the one its first bytes name.
    const std::optional<QString> code = engine::big5::fittedKey(goodno, 20);
    if (!code || code->isEmpty())
        return {};
    // Where several rows carry the code, the lowest recno decides.
    const auto rows = database::rules::detail::selectRows(
        db, u"GOODS"_s, {u"photopath"_s}, u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s, {*code}, nullptr);
    // A failed read and a missing row both give an empty path.
    return rows && !rows->empty() ? rows->front().at(0).toString().trimmed() : QString();
}

void showGoodsPhoto(const QString &goodno, framework::stdforms *opener)
{
    // Without a session there is no database to ask, so nothing opens.
    if (!opener || !opener->session())
        return;
    framework::callDialog(u"goodshow"_s, {goodno, goodsPhotoPath(opener->session()->database(), goodno)}, opener);
}

void registerGoodsPhotoWindow()
{
    framework::registerWindow(u"goodshow"_s, [] { return new goodshow; });
}

} // namespace consignment
