#pragma once

#include "crm/entryboxes.h"
#include "masters/masterform.h"
#include "runtime/numbering.h"

namespace crm {

class ToDoBoxes;

// `wkmsg` "待辦事項建立系統": the to-do items of WKMSG one at a time in number order (`wkmsgn`), through the
// document toolbar and the navigation bar. New previews the number (continuous style) or leaves it to the entry
// date (date and month styles: previewed when the date box is left while adding, "X　建檔日期未輸入" for an empty
// one); Save takes it before the save's transaction, the number checked again inside it; a typed number already on
// file, a blank one too, is refused. Opened with a third argument "ADD" it starts a new item at once.
class wkmsg : public masters::MasterForm
{
    Q_OBJECT
public:
    wkmsg();
    ToDoBoxes *boxes() const { return m_boxes; }
    const runtime::StyleChoice &numberStyle() const { return m_style; }
    void search();
    void browse();

protected:
    void load() override;
    void openTables() override;
    void afterShow() override;
    bool Init(const QVariantList &args) override;

private:
    bool automatic() const;
    EntryNumbering numbering() const;
    void startNew();
    void saveItem();
    bool leaveDate();
    void previewNumber();

    runtime::StyleChoice m_style;
    ToDoBoxes *m_boxes;
};

void registerToDoWindow();

} // namespace crm
