#pragma once

#include "framework/stdforms.h"

#include <QString>

namespace engine {
class Database;
}
namespace framework {
class getimage;
class scmdbtn;
} // namespace framework

namespace consignment {

// The goods photo viewer "貨品照片查詢視窗": modal, browsing only, the framework's picture box showing the file
// of the path it is handed (stretched; an empty path an empty area) and "離開". Opened with the goods code
// (accepted, not shown) and the picture path; it reads and writes no data. In the browsing state the path box
// takes no input and the picture button does nothing, so the viewer only shows.
class goodshow : public framework::stdforms
{
    Q_OBJECT
public:
    goodshow();

    framework::getimage *picture() const { return m_picture; }
    framework::scmdbtn *leaveButton() const { return m_leave; }

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::getimage *m_picture;
    framework::scmdbtn *m_leave;
};

// The picture path of a goods (GOODS.photopath of the first row of the code, trimmed); empty for a code not on
// file.
QString goodsPhotoPath(engine::Database &db, const QString &goodno);

// The line grids' side: opens the viewer for the goods of a line from `opener` (in any state of the opener).
void showGoodsPhoto(const QString &goodno, framework::stdforms *opener);

void registerGoodsPhotoWindow();

} // namespace consignment
