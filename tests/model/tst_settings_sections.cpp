// Settings store, whole sections: removal, replacement and long key runs in
// one rewrite, and reading a section at once.
#include "FakeSeam.h"
#include "StoreFolder.h"
#include "model/SettingsFile.h"
#include "platform/ProgramDir.h"

#include <memory>
#include <QElapsedTimer>
#include <QtTest>

class TstSettingsSections : public QObject {
    Q_OBJECT
    StoreFolder *f = nullptr;
    std::unique_ptr<FakeSeamScope> seamScope;

private slots:
    void init()
    {
        delete f;
        f = new StoreFolder;
        platform::setProgramDir(f->dir());
        // A settings file the store refuses is reported in a message box.
        seamScope.reset();
        seamScope = std::make_unique<FakeSeamScope>();
    }
    void cleanupTestCase()
    {
        platform::setProgramDir(QString());
        delete f;
    }

    void removeSection_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("middle, with comment and blank")
            << QByteArray("[A]\r\nx=1\r\n[Lattic]\r\nTotalLM= 2\r\n; c\r\n\r\n[B]\r\ny=2\r\n")
            << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
        QTest::newRow("every section of the name, any case")
            << QByteArray("[lattic]\r\nTotalLM= 1\r\n[A]\r\nx=1\r\n[ LATTIC ]\r\nCurrentLM1=dzd1.tmp\r\n")
            << QByteArray("[A]\r\nx=1\r\n");
        QTest::newRow("last, no final line end") << QByteArray("[A]\nx=1\n[Lattic]\nTotalLM= 1")
                                                 << QByteArray("[A]\nx=1");
        QTest::newRow("only section") << QByteArray("[Lattic]\r\nTotalLM= 1\r\n") << QByteArray("");
    }
    void removeSection()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        f->setIni(before);
        QVERIFY(SettingsFile::RemoveSection("Lattic"));
        QCOMPARE(f->ini(), after);
        QCOMPARE(SettingsFile::ReadInt("Lattic", "TotalLM", -7), -7);
    }

    void removingWhatIsNotThereWritesNothing()
    {
        QVERIFY(SettingsFile::RemoveSection("Lattic"));
        QVERIFY(!QFile::exists(f->iniPath()));   // no file made
        const QByteArray before = "[A]\r\nLattic=1\r\n";   // a key of that name is no section
        f->setIni(before);
        const QDateTime stamp = QFileInfo(f->iniPath()).lastModified();
        QVERIFY(SettingsFile::RemoveSection("Lattic"));
        QCOMPARE(f->ini(), before);
        QCOMPARE(QFileInfo(f->iniPath()).lastModified(), stamp);
    }

    void replaceSectionInPlace()
    {
        f->setIni("[A]\r\nx=1\r\n[LATTIC]\r\nTotalLM= 2\r\nCurrentLM1=dzd1.tmp\r\n\r\n[B]\r\ny=2\r\n[Lattic]\r\nff= 1\r\n");
        QVERIFY(SettingsFile::ReplaceSection("Lattic", {{"TotalLM", " 0"}}));
        QCOMPARE(f->ini(), QByteArray("[A]\r\nx=1\r\n[Lattic]\r\nTotalLM= 0\r\n[B]\r\ny=2\r\n"));
        // No such section yet: it goes to the end.
        QVERIFY(SettingsFile::ReplaceSection("New", {{"k", "v"}, {"K", "w"}, {"j", ""}}));
        QCOMPARE(f->ini(), QByteArray("[A]\r\nx=1\r\n[Lattic]\r\nTotalLM= 0\r\n[B]\r\ny=2\r\n[New]\r\nk=w\r\nj=\r\n"));
    }

    void keysAsWriteManyWritesThem()
    {
        // The same result as the single writes in order: existing keys keep
        // their spelling and place, new ones follow the section's last entry,
        // a key named twice is written once with its last value.
        const QByteArray before = "[Lattic]\r\nTotalLM= 5\r\ncurrentlm3=dzd3.tmp\r\n; c\r\n\r\n[B]\r\ny=2\r\n";
        const std::vector<std::pair<QString, QString>> pairs = {
            {"TotalLM", " 6"}, {"CurrentLM3", "dzd9.tmp"}, {"CurrentLM6", "a"}, {"ff", " 1"}, {"currentLM6", "b"}};
        f->setIni(before);
        QVERIFY(SettingsFile::WriteMany("Lattic", pairs));
        const QByteArray many = f->ini();
        f->setIni(before);
        QVERIFY(SettingsFile::writeProfileKeys(f->iniPath(), "Lattic", pairs));
        QCOMPARE(f->ini(), many);
        QCOMPARE(f->ini(), QByteArray("[Lattic]\r\nTotalLM= 6\r\ncurrentlm3=dzd9.tmp\r\n; c\r\nCurrentLM6=b\r\nff= 1\r\n"
                                      "\r\n[B]\r\ny=2\r\n"));
    }

    // Several sections in one rewrite: the same bytes as the writes one by
    // one (a section named twice, one created, keys of any case), and a line
    // break in any of them writes none.
    void sectionsAsWriteManyWritesThem()
    {
        const QByteArray before = "[Info]\r\nclosesecond=05\r\n\r\n[Option]\r\nWidth=80\r\n";
        const std::vector<SettingsFile::SectionKeys> writes = {
            {"File0", {{"TeShuOpenHour", "08"}}},
            {"Info", {{"ZhenDianBaoShiSwith", " 1"}, {"CloseSecond", "07"}}},
            {"file0", {{"XingQi00", "1"}, {"teshuopenhour", "09"}}}};
        f->setIni(before);
        for (const SettingsFile::SectionKeys &w : writes)
            QVERIFY(SettingsFile::WriteMany(w.section, w.pairs));
        const QByteArray oneByOne = f->ini();
        f->setIni(before);
        QVERIFY(SettingsFile::WriteSections(writes));
        QCOMPARE(f->ini(), oneByOne);
        QCOMPARE(f->ini(), QByteArray("[Info]\r\nclosesecond=07\r\nZhenDianBaoShiSwith= 1\r\n\r\n[Option]\r\n"
                                      "Width=80\r\n[File0]\r\nTeShuOpenHour=09\r\nXingQi00=1\r\n"));

        QVERIFY(!SettingsFile::WriteSections({{"Info", {{"A", "1"}}}, {"File0", {{"B", "x\r\n[Evil]"}}}}));
        QCOMPARE(f->ini(), oneByOne);
    }

    void longRunIsLinear()
    {
        std::vector<std::pair<QString, QString>> pairs;
        for (int i = 1; i <= 30000; ++i)
            pairs.emplace_back(QString("CurrentLM%1").arg(i), QString("dzd%1.tmp").arg(i, 0, 16));
        QElapsedTimer t;
        t.start();
        QVERIFY(SettingsFile::writeProfileKeys(f->iniPath(), "Lattic", pairs));
        for (auto &p : pairs)
            p.second = "x";
        QVERIFY(SettingsFile::writeProfileKeys(f->iniPath(), "Lattic", pairs));   // all present now
        QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(f->ini().count("=x\r\n"), 30000);
        QCOMPARE(SettingsFile::ReadString("Lattic", "CurrentLM29999", ""), QString("x"));
    }

    void profileSection()
    {
        f->setIni("[Lattic]\r\nTotalLM = 2 \r\n; CurrentLM1=no\r\nCurrentLM1=\"dzd1.tmp\"\r\nnoequals\r\n"
                  "currentlm1=second\r\n[Other]\r\nx=1\r\n[lattic]\r\nlater=1\r\n");
        std::vector<std::pair<QString, QString>> pairs;
        QVERIFY(SettingsFile::profileSection(f->iniPath(), "LATTIC", &pairs));
        QCOMPARE(pairs, (std::vector<std::pair<QString, QString>>{{"TotalLM", "2"}, {"CurrentLM1", "dzd1.tmp"}}));
        QVERIFY(!SettingsFile::profileSection(f->iniPath(), "Missing", &pairs));
        QVERIFY(!SettingsFile::profileSection(f->path("none.ini"), "Lattic", &pairs));
    }

    void unreadableFileIsNotOverwritten()
    {
        // A settings "file" that cannot be read (here a folder): a rewrite
        // would drop what it holds, so nothing is written.
        QVERIFY(QDir(f->dir()).mkdir("Vantrel.ini"));
        QVERIFY(!SettingsFile::RemoveSection("Lattic"));
        QVERIFY(!SettingsFile::ReplaceSection("Lattic", {{"TotalLM", " 0"}}));
        QVERIFY(!SettingsFile::writeProfileKeys(f->iniPath(), "Lattic", {{"TotalLM", " 0"}}));
        QVERIFY(!SettingsFile::WriteSections({{"Lattic", {{"TotalLM", " 0"}}}}));
        QVERIFY(QFileInfo(f->iniPath()).isDir());
    }

    void intOf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("written") << " 5" << 5;
        QTest::newRow("sign") << "-3" << -3;
        QTest::newRow("trailing text") << "12abc" << 12;
        QTest::newRow("no number") << "abc" << 0;
        QTest::newRow("empty: default") << "" << 77;
        QTest::newRow("too large") << "99999999999" << 2147483647;
    }
    void intOf()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(SettingsFile::IntOf(text, 77), value);
    }
};

QTEST_MAIN(TstSettingsSections)
#include "tst_settings_sections.moc"
