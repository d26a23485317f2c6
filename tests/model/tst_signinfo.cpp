// The conversions between the stored sign settings and the command dialogs'
// controls: numbers read from stored texts (leading number, blanks, signs,
// fractions half to even, range), the list item a stored text selects, the
// alarm box a stored text shows, and the alarm text a box stores.
#include "model/SignInfo.h"

#include <QtTest>

using namespace model::SignInfo;

// Each slot checks one conversion of model::SignInfo against a data table or fixed cases; a table
// row pairs a stored text with what the dialogs should get, so a new rule is pinned by adding a
// row.
class TstSignInfo : public QObject {
    Q_OBJECT
private slots:
    // The rows fix how LeadingNumber reads a text: blanks before it are skipped, text after it is
    // ignored, a fraction rounds half to even (6.5 gives 6, 7.5 gives 8, 6.5000001 gives 7), and
    // an overlong number clamps. "any" false means no number was found.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("any");
        QTest::addColumn<qint64>("value");
        QTest::newRow("two digits") << "07" << true << qint64(7);
        QTest::newRow("one digit") << "7" << true << qint64(7);
        QTest::newRow("blanks before") << " \t 7" << true << qint64(7);
        QTest::newRow("text after") << "12abc" << true << qint64(12);
        QTest::newRow("plus") << "+3" << true << qint64(3);
        QTest::newRow("negative") << "-5" << true << qint64(-5);
        QTest::newRow("below a half") << "7.49" << true << qint64(7);
        QTest::newRow("above a half") << "7.51" << true << qint64(8);
        QTest::newRow("half to even, down") << "6.5" << true << qint64(6);
        QTest::newRow("half to even, up") << "7.5" << true << qint64(8);
        QTest::newRow("just above a half") << "6.5000001" << true << qint64(7);
        QTest::newRow("fraction only") << ".5" << true << qint64(0);
        // Half to even holds below zero too: -0.5 gives 0, while -1.6 is past a half and gives -2.
        QTest::newRow("negative half") << "-0.5" << true << qint64(0);
        QTest::newRow("negative above a half") << "-1.6" << true << qint64(-2);
        QTest::newRow("point after digits") << "9." << true << qint64(9);
        QTest::newRow("beyond 32 bits") << "99999999999" << true << qint64(2147483647);
        QTest::newRow("far beyond") << QString(400, QLatin1Char('9')) << true << qint64(2147483647);
        // The lower clamp is -2147483647, not the int32 minimum of -2147483648.
        QTest::newRow("far below") << "-" + QString(40, QLatin1Char('9')) << true << qint64(-2147483647);
        QTest::newRow("letters") << "abc" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("sign only") << "-" << false << qint64(0);
        QTest::newRow("point only") << "." << false << qint64(0);
        // A blank between the sign and the digits means no number at all, unlike the blanks before
        // the sign in "blanks before".
        QTest::newRow("blank inside sign") << "- 5" << false << qint64(0);
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, any);
        QFETCH(qint64, value);
        // The value is compared only when one was found; an empty optional has nothing to compare.
        const std::optional<int64_t> v = LeadingNumber(text);
        QCOMPARE(v.has_value(), any);
        if (any)
            QCOMPARE(qint64(*v), value);
    }

    // ListItemOf picks an index among count items. Out of range, negative, unreadable or clamped
    // texts give index 0 with shown false. For example, "23.5" rounds to 24, past the last of 24
    // hours, so item 0 is not shown, while "22.5" rounds to even 22.
    void listItem_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("shown");
        QTest::newRow("07") << "07" << 24 << 7 << true;
        QTest::newRow("7") << "7" << 24 << 7 << true;
        QTest::newRow("blank 7") << " 7" << 24 << 7 << true;
        QTest::newRow("last hour") << "23" << 24 << 23 << true;
        QTest::newRow("hour 24") << "24" << 24 << 0 << false;
        QTest::newRow("23.5 rounds to 24") << "23.5" << 24 << 0 << false;
        QTest::newRow("22.5 rounds to 22") << "22.5" << 24 << 22 << true;
        QTest::newRow("minute 59") << "59" << 60 << 59 << true;
        QTest::newRow("minute 60") << "60" << 60 << 0 << false;
        QTest::newRow("negative") << "-1" << 60 << 0 << false;
        QTest::newRow("no number") << "abc" << 60 << 0 << false;
        // The clamp gives 2147483647, which is still past 60 items, so nothing is shown.
        QTest::newRow("too large") << "99999999999" << 60 << 0 << false;
        QTest::newRow("entry 9") << "9" << 10 << 9 << true;
        QTest::newRow("entry 10") << "10" << 10 << 0 << false;
    }
    void listItem()
    {
        QFETCH(QString, stored);
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(bool, shown);
        const ListChoice c = ListItemOf(stored, count);
        QCOMPARE(c.index, index);
        QCOMPARE(c.shown, shown);
    }

    // Values below 10 get one leading zero.
    void twoDigits()
    {
        QCOMPARE(TwoDigits(0), QString("00"));
        QCOMPARE(TwoDigits(7), QString("07"));
        QCOMPARE(TwoDigits(23), QString("23"));
        QCOMPARE(TwoDigits(59), QString("59"));
    }

    // AlarmBoxOf keeps a stored text of plain digits within the cap as written ("007" stays
    // "007"). Above the cap it shows the cap and reports shown false: 256 against kAlarmTimesCap
    // gives "255". Letters, a sign, a point or trailing letters give "0" with shown false, and so
    // does "1234" against kAlarmIntervalCap.
    void alarmBox_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("cap");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::newRow("0") << "0" << kAlarmTimesCap << "0" << true;
        QTest::newRow("255") << "255" << kAlarmTimesCap << "255" << true;
        QTest::newRow("007 as stored") << "007" << kAlarmTimesCap << "007" << true;
        QTest::newRow("256 capped") << "256" << kAlarmTimesCap << "255" << false;
        QTest::newRow("999 capped") << "999" << kAlarmTimesCap << "255" << false;
        QTest::newRow("interval 999") << "999" << kAlarmIntervalCap << "999" << true;
        QTest::newRow("letters") << "abc" << kAlarmTimesCap << "0" << false;
        QTest::newRow("negative") << "-5" << kAlarmTimesCap << "0" << false;
        QTest::newRow("four digits") << "1234" << kAlarmIntervalCap << "0" << false;
        QTest::newRow("fraction") << "1.5" << kAlarmTimesCap << "0" << false;
        QTest::newRow("digits and letters") << "12a" << kAlarmIntervalCap << "0" << false;
    }
    void alarmBox()
    {
        QFETCH(QString, stored);
        QFETCH(int, cap);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        const BoxChoice c = AlarmBoxOf(stored, cap);
        QCOMPARE(c.text, text);
        QCOMPARE(c.shown, shown);
    }

    // AlarmKeyOf drops leading zeros but keeps one zero for "000", and an empty text stays empty.
    void alarmKey()
    {
        QCOMPARE(AlarmKeyOf(QStringLiteral("007")), QString("7"));
        QCOMPARE(AlarmKeyOf(QStringLiteral("000")), QString("0"));
        QCOMPARE(AlarmKeyOf(QStringLiteral("250")), QString("250"));
        QCOMPARE(AlarmKeyOf(QString()), QString());
        // What a stored key shows comes back unchanged when it is stored again.
        for (const char *v : {"0", "7", "255"})
            QCOMPARE(AlarmKeyOf(AlarmBoxOf(QString::fromLatin1(v), kAlarmTimesCap).text), QString::fromLatin1(v));
    }

    // Only exactly 1 counts as on; 2, -1 and the int maximum are all off. FlagValue maps back to 1
    // or 0.
    void flags()
    {
        QVERIFY(FlagOn(1));
        for (int v : {0, -1, 2, 2147483647})
            QVERIFY(!FlagOn(v));
        QCOMPARE(FlagValue(true), 1);
        QCOMPARE(FlagValue(false), 0);
    }

    // Each entry is section, key, stored text, shown text, and each appears in the message as
    // "[section] key=stored is shown as shown".
    void messageNamesEveryKey()
    {
        const QString text = UnshownMessage({{"Info", "OpenHour", "99", "00"}, {"File3", "ScheduleFile", "5", "3"}});
        QVERIFY(text.contains(QStringLiteral("[Info] OpenHour=99 is shown as 00")));
        QVERIFY(text.contains(QStringLiteral("[File3] ScheduleFile=5 is shown as 3")));
        QCOMPARE(QString::fromLatin1(kUnshownTitle), QString("Prompt"));
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp; QTEST_MAIN runs
// every private slot.
QTEST_MAIN(TstSignInfo)
#include "tst_signinfo.moc"
