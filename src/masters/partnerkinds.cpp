// The two partner kinds, customers and suppliers: what tells the customer window from its twin, the supplier
// window, and the captions and switches of their user fields.

#include "masters/partner.h"

#include "runtime/settings.h"

using namespace Qt::StringLiterals;

namespace masters {

// Built once, on the first call, and shared from then on, so the reference stays valid for the
// life of the program. PartnerWindow keeps its own copy of the kind.
const PartnerKind &customerKind()
{
    static const PartnerKind k = [] {
        PartnerKind p;
        p.formSetName = u"ctm"_s;
        p.caption = u"客戶基本資料管理系統"_s;
        p.partnerKind = u"客戶"_s;
        p.table = {u"CTM"_s, u"ctm"_s, u"ctmn"_s, u"ctmno"_s, 10};
        p.codeCaption = u"客戶代號"_s;
        p.nameField = u"ctmname"_s;
        p.nameCaption = u"客戶名稱"_s;
        p.seekForm = u"seekctm"_s;
        p.searchForm = u"ctmsfmt"_s;
        p.browseForm = u"lookctmbrs"_s;
        p.printForm = u"pctm"_s;
        p.copyForm = u"ctmcopy"_s;
        p.codeVariable = u"cCtmno"_s;
        p.blankSaveMessage = u"S 客戶代號無法為空白,故不可存檔"_s;
        p.blankCopyMessage = u"S 客戶代號無法為空白"_s;
        p.copyCaption = u"覆製"_s;
        // The order is a contract: applyAddressKey() takes index fkey - 5, so F5 reads addressr
        // and F9 reads addresss3. F4 fills only the first three, and applyAddressPad() ties the
        // postal code to index 1, which must stay addressc. Captions and tooltip follow the same
        // order.
        p.addressFields = {u"addressr"_s, u"addressc"_s, u"addresss"_s, u"addresss2"_s, u"addresss3"_s};
        p.addressCaptions = {u"發票地址"_s, u"公司地址"_s, u"送貨地址 1"_s, u"2"_s, u"3"_s};
        p.addressTooltip = u"F4全部覆製,F5覆製發票地址,F6公司地址,F7送貨1,F8送貨2,F9送貨3"_s;
        // The code field ctmno is not in this list, while the name is.
        p.copyFields = {u"ctmname"_s,   u"addressr"_s,  u"addressc"_s, u"addresss"_s, u"addresss2"_s, u"addresss3"_s,
                        u"email"_s,     u"tel1"_s,      u"tel2"_s,     u"fax1"_s,     u"fax2"_s,      u"paytype"_s,
                        u"payday"_s,    u"debtday"_s,   u"rem"_s,      u"idno"_s,     u"shortname"_s, u"outside"_s,
                        u"president"_s, u"attention"_s, u"mobtel"_s,   u"taccount"_s, u"credit"_s,    u"areano"_s,
                        u"placeno"_s,   u"countryno"_s, u"discrate"_s};
        p.helpTopic = u"CH03"_s;
        // The five captions take 5 × 8 = 40 bytes from 256 through 295, so the switches follow at
        // 296 to 300, one byte each.
        p.userSwitch = 296;
        p.userCaption = {256, 264, 272, 280, 288};
        p.customer = true;
        return p;
    }();
    return k;
}

// Built once like customerKind(), with the supplier's own tables, forms and messages.
const PartnerKind &supplierKind()
{
    static const PartnerKind k = [] {
        PartnerKind p;
        p.formSetName = u"sup"_s;
        p.caption = u"廠商基本資料管理系統"_s;
        p.partnerKind = u"廠商"_s;
        p.table = {u"SUP"_s, u"sup"_s, u"supn"_s, u"supno"_s, 10};
        p.codeCaption = u"廠商代號"_s;
        p.nameField = u"supname"_s;
        p.nameCaption = u"廠商名稱"_s;
        p.seekForm = u"seeksup"_s;
        p.searchForm = u"supssfmt"_s;
        p.browseForm = u"looksupbrs"_s;
        p.printForm = u"psup"_s;
        p.copyForm = u"supcopy"_s;
        p.codeVariable = u"cSupno"_s;
        p.blankSaveMessage = u"S 廠商代號無法為空白,故不可存檔"_s;
        p.blankCopyMessage = u"S 廠商代號無法為空白"_s;
        p.copyCaption = u"複製"_s;
        // With three addresses only F4 to F7 apply: F8 gives index 3, which is past the end, and
        // applyAddressKey() returns false.
        p.addressFields = {u"addressr"_s, u"addressc"_s, u"addresss"_s};
        p.addressCaptions = {u"發票地址"_s, u"公司地址"_s, u"工廠地址"_s};
        p.addressTooltip = u"F4覆製全部,F5發票地址,F6公司地止,F7工廠地址"_s;
        p.copyFields = {u"supname"_s, u"addressr"_s, u"addressc"_s,  u"addresss"_s,  u"email"_s,     u"tel1"_s,
                        u"tel2"_s,    u"fax1"_s,     u"fax2"_s,      u"paytype"_s,   u"payday"_s,    u"debtday"_s,
                        u"rem"_s,     u"idno"_s,     u"shortname"_s, u"president"_s, u"attention"_s, u"mobtel"_s,
                        u"credit"_s,  u"curtype"_s,  u"countryno"_s};
        p.helpTopic = u"CH04"_s;
        // Same layout as for customers: captions from 301 through 340, then switches at 341 to
        // 345.
        p.userSwitch = 341;
        p.userCaption = {301, 309, 317, 325, 333};
        p.customer = false;
        return p;
    }();
    return k;
}

// n must be 0 to 4, since it indexes userCaption directly. A blank setting for a customer's n = 2,
// read at 272, gives "自定(C3)"; other text is returned untrimmed.
QString userFieldCaption(const PartnerKind &kind, int n)
{
    const QString caption = runtime::get2mark(kind.userCaption.at(n), 8);
    return caption.trimmed().isEmpty() ? u"自定(C%1)"_s.arg(n + 1) : caption;
}

// Exactly "1" shows the field; a blank or other character hides it.
bool userFieldShown(const PartnerKind &kind, int n)
{
    return runtime::get2mark(kind.userSwitch + n, 1) == u"1"_s;
}

} // namespace masters
