#include "masters/addrtran.h"

#include "engine/big5.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/filechooser.h"
#include "framework/inputboxes.h"
#include "platform/dbf.h"
#include "runtime/msgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

const QString kNotFound = u"W找不到檔案"_s;
const QString kBadFormat = u"W所選擇的匯入檔格式不正確，請確認"_s;
const QStringList kAddressFields{u"serno"_s, u"fatherno"_s, u"name"_s, u"areano"_s, u"type"_s, u"scoop"_s};

struct AddressRow
{
    QString serno, fatherno, name, areano, type, scoop, city;
};

QString text(const platform::DbfFile &f, qint64 recno, int field)
{
    return engine::big5::rtrim(f.value(recno, field).toString());
}

QString numbered(int base, qsizetype n)
{
    return QString::number(base + n).rightJustified(6, u'0');
}

} // namespace

QString convertPostalSource(const QString &sourcePath, const QString &outputPath)
{
    if (sourcePath.trimmed().isEmpty())
        return {};
    if (!QFileInfo(sourcePath).isFile())
        return kNotFound;
    QString error;
    const auto source = platform::DbfFile::open(sourcePath, false, &error);
    if (!source)
        return u"W郵遞區號來源檔無法讀取: "_s + error;
    const QStringList needed{u"city"_s, u"area"_s, u"road"_s, u"zipcode"_s, u"zip3a"_s, u"scoop"_s};
    std::vector<int> at;
    for (const QString &n : needed) {
        at.push_back(source->fieldIndex(n));
        if (at.back() < 0)
            return u"W郵遞區號來源檔缺少欄位 "_s + n;
    }
    struct Src
    {
        QString city, area, road, zipcode, zip3a, scoop;
    };
    std::vector<Src> rows;
    for (qint64 r = 1; r <= source->recordCount(); ++r) {
        if (source->isDeleted(r))
            continue;
        rows.push_back({text(*source, r, at[0]), text(*source, r, at[1]), text(*source, r, at[2]),
                        text(*source, r, at[3]), text(*source, r, at[4]), text(*source, r, at[5])});
    }
    if (rows.size() >= 700000)
        return u"W郵遞區號來源檔超過 699999 筆,無法編號"_s;
    const auto cut = [](const QString &s, int w) { return engine::big5::rtrim(engine::big5::cut(s, w)); };
    const auto less = [](const QString &a, const QString &b) { return engine::big5::compare(a, b) < 0; };

    // Level 1: the first row of each city, ordered by its postal code, equal codes by city.
    std::vector<const Src *> cities;
    std::vector<const Src *> pairs;
    {
        std::map<QString, bool> seenCity, seenPair;
        for (const Src &s : rows) {
            if (seenCity.emplace(s.city, true).second)
                cities.push_back(&s);
            if (seenPair.emplace(s.city + QChar(0) + s.area, true).second)
                pairs.push_back(&s);
        }
    }
    std::stable_sort(cities.begin(), cities.end(), [&](const Src *a, const Src *b) {
        const int c = engine::big5::compare(a->zipcode, b->zipcode);
        return c != 0 ? c < 0 : less(a->city, b->city);
    });
    std::stable_sort(pairs.begin(), pairs.end(), [&](const Src *a, const Src *b) {
        const int c = engine::big5::compare(a->city, b->city);
        return c != 0 ? c < 0 : less(a->area, b->area);
    });

    std::vector<AddressRow> out;
    out.reserve(cities.size() + pairs.size() + rows.size());
    std::vector<AddressRow> level1, level2;
    for (size_t i = 0; i < cities.size(); ++i)
        level1.push_back({numbered(100000, qsizetype(i) + 1), QString(), cut(cities[i]->city, 16),
                          cut(cities[i]->zip3a, 5), u"0"_s, QString(), cut(cities[i]->city, 6)});
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto parent = std::find_if(level1.begin(), level1.end(), [&](const AddressRow &p) {
            return engine::big5::equal(p.name, pairs[i]->city);
        });
        if (parent == level1.end())
            return u"D錯誤"_s;
        level2.push_back({numbered(200000, qsizetype(i) + 1), parent->serno, cut(pairs[i]->area, 16),
                          cut(pairs[i]->zip3a, 5), u"0"_s, QString(), cut(pairs[i]->city, 6)});
    }
    out.insert(out.end(), level1.begin(), level1.end());
    out.insert(out.end(), level2.begin(), level2.end());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Src &s = rows[i];
        const auto parent = std::find_if(level2.begin(), level2.end(), [&](const AddressRow &p) {
            return engine::big5::equal(p.city, s.city) && engine::big5::equal(p.name, s.area);
        });
        if (parent == level2.end())
            return u"D錯誤"_s;
        const QString scoop = QString(s.scoop).remove(QChar(0x3000)).trimmed();
        out.push_back({numbered(300000, qsizetype(i) + 1), parent->serno, cut(s.road, 16), cut(s.zipcode, 5), u"1"_s,
                       cut(scoop, 100), cut(s.city, 6)});
    }

    // Written under another name and renamed over the address file once complete.
    const QString partial = outputPath + u".new"_s;
    const QList<platform::DbfField> fields{
        {u"serno"_s, u'C', 6, 0}, {u"fatherno"_s, u'C', 6, 0}, {u"name"_s, u'C', 16, 0}, {u"areano"_s, u'C', 5, 0},
        {u"type"_s, u'C', 4, 0},  {u"scoop"_s, u'C', 100, 0},  {u"city"_s, u'C', 6, 0}};
    const auto fail = [&](const QString &why) {
        QFile::remove(partial);
        return u"W地址檔無法寫入: "_s + why;
    };
    if (!platform::DbfFile::create(partial, fields, &error))
        return fail(error);
    {
        const auto file = platform::DbfFile::open(partial, true, &error);
        if (!file)
            return fail(error);
        for (const AddressRow &r : out)
            if (!file->append({{u"serno"_s, r.serno},
                               {u"fatherno"_s, r.fatherno},
                               {u"name"_s, r.name},
                               {u"areano"_s, r.areano},
                               {u"type"_s, r.type},
                               {u"scoop"_s, r.scoop},
                               {u"city"_s, r.city}},
                              &error))
                return fail(error);
    }
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(outputPath).constData()) != 0)
        return fail(u"無法更名為 "_s + outputPath);
    return u"S 地址轉檔處理完成。"_s;
}

QString importAddressFile(engine::Database &db, const QString &path, engine::DataSession *session)
{
    if (path.trimmed().isEmpty())
        return {};
    if (!QFileInfo(path).isFile())
        return kNotFound;
    QString error;
    const auto file = platform::DbfFile::open(path, false, &error);
    if (!file)
        return kBadFormat;
    std::vector<int> at;
    for (const QString &n : kAddressFields) {
        const int i = file->fieldIndex(n);
        if (i < 0 || file->fields().at(i).type != u'C')
            return kBadFormat;
        at.push_back(i);
    }
    const engine::TableDef *addr = db.table(u"ADDR"_s);
    if (!addr)
        return u"S存檔不成功,請重存!"_s;
    std::vector<const engine::FieldDef *> defs;
    for (const QString &n : kAddressFields)
        defs.push_back(addr->field(n));

    if (session)
        session->close(u"addr"_s);
    if (!db.acquireTable(u"ADDR"_s, true, &error))
        return u"W檔案使用中(ADDR)"_s;
    runtime::msgbox(u"C匯入資料中"_s);
    const QString schema = engine::Database::schemaFor(db.databaseOf(u"ADDR"_s));
    QString result = u"S存檔不成功,請重存!"_s;
    {
        engine::Transaction tx(db, {db.databaseOf(u"ADDR"_s)});
        bool ok = tx.ok() && db.exec(u"DELETE FROM %1.\"ADDR\""_s.arg(schema));
        const QString insert =
            u"INSERT INTO %1.\"ADDR\" (serno, fatherno, name, areano, type, scoop) VALUES (?, ?, ?, ?, ?, ?)"_s.arg(
                schema);
        for (qint64 r = 1; ok && r <= file->recordCount(); ++r) {
            if (file->isDeleted(r))
                continue;
            engine::Statement st = db.prepare(insert, &error);
            ok = bool(st);
            for (size_t c = 0; ok && c < at.size(); ++c)
                ok = engine::bindField(st.get(), int(c) + 1, file->value(r, at[c]).toString(), *defs[c], &error);
            if (ok) {
                st.step();
                ok = st.ok();
            }
        }
        if (ok && tx.commit())
            result = u"S 匯入資料成功。"_s;
    }
    db.releaseTable(u"ADDR"_s);
    return result;
}

addrtran::addrtran(Job job, QWidget *parent)
    : stdforms(job == Job::Import ? u"addrtran"_s : u"addrtran2"_s, parent), m_job(job)
{
    setCaption(job == Job::Import ? u"全省地址匯入系統"_s : u"全省地址轉檔處理"_s);
    setPcondflag(framework::CondEditing);
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new framework::slabel(u"全省地址資料檔"_s, this));
    m_path = new framework::stextbox(this);
    m_path->setObjectName(u"Stextbox1"_s);
    m_path->setText(QDir::currentPath() + (job == Job::Import ? u"/oaddr.dbf"_s : u"/rall1.dbf"_s));
    row->addWidget(m_path, 1);
    m_browse = new framework::scmdbtn(u"瀏覽"_s, this);
    m_browse->setObjectName(u"Scmdbtn3"_s);
    row->addWidget(m_browse);
    layout->addLayout(row);
    if (job == Job::Convert)
        layout->addWidget(new framework::slabel(u"*此處理可產生全省地址匯入所需的檔案"_s, this));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_run = new framework::scmdbtn(job == Job::Import ? u"匯入資料"_s : u"地址轉檔"_s, this);
    m_run->setObjectName(u"Scmdbtn1"_s);
    m_quit = new framework::scmdbtn(QString(), this);
    m_quit->setObjectName(u"Scmdbtn2"_s);
    m_quit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    buttons->addWidget(m_run);
    buttons->addWidget(m_quit);
    layout->addLayout(buttons);
    connect(m_browse, &QPushButton::clicked, this, [this] {
        m_path->setText(framework::chooseOpenFile(this, u"請選擇欲匯入之資料檔"_s, QString(), u"DBF (*.dbf *.DBF)"_s));
    });
    connect(m_run, &QPushButton::clicked, this, [this] { run(); });
    connect(m_quit, &QPushButton::clicked, this, [this] { release(); });
}

void addrtran::run()
{
    const QString path = m_path->text().trimmed();
    if (path.isEmpty())
        return;
    QString message;
    if (m_job == Job::Convert) {
        message = convertPostalSource(path, QDir::current().filePath(u"oaddr.dbf"_s));
    } else {
        engine::Database *db = session() ? &session()->database() : framework::currentDatabase();
        if (!db)
            return;
        message = importAddressFile(*db, path, session());
    }
    runtime::msgbox(message);
    const bool done = m_job == Job::Convert ? message.startsWith(u"S "_s) : addressImportDone(message);
    if (done) {
        if (m_job == Job::Import && session())
            session()->setVariable(u"lnExitmark"_s, 1);
        release();
    }
}

} // namespace masters
