// The production seam's own logic: second-copy detection through the lock in
// the program folder, and the conversion of the file dialogs' filter text.
#include "platform/ProgramDir.h"
#include "platform/Seam.h"

#include <QTemporaryDir>
#include <QtTest>

class TstSeam : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase() { platform::setProgramDir(dir.path()); }
    void cleanupTestCase() { platform::setProgramDir(QString()); }

    void secondCopyIsDetectedAndTheFirstIsNotDisturbed()
    {
        auto *first = new platform::QtSeam;
        QVERIFY(!first->isSecondInstance());
        {
            platform::QtSeam second;
            QVERIFY(second.isSecondInstance());
            // Asking again (the start-up fill re-run after a Backspace) does
            // not trip the first copy.
            QVERIFY(!first->isSecondInstance());
            QVERIFY(second.isSecondInstance());
        }
        QVERIFY(!first->isSecondInstance());
        delete first;
        // Once the first copy has ended, the next one is a first copy again.
        platform::QtSeam next;
        QVERIFY(!next.isSecondInstance());
    }

    void dialogFilter_data()
    {
        QTest::addColumn<QString>("vb");
        QTest::addColumn<QString>("qt");
        QTest::newRow("message files") << "Custom file(*.MSG)|*.MSG" << "Custom file(*.MSG *.msg)";
        QTest::newRow("two entries") << "Bitmap(*.BMP)|*.BMP|List|*.LST"
                                     << "Bitmap(*.BMP *.bmp);;List (*.LST *.lst)";
    }
    void dialogFilter()
    {
        QFETCH(QString, vb);
        QFETCH(QString, qt);
        QCOMPARE(platform::qtFilter(vb), qt);
    }
};

QTEST_MAIN(TstSeam)
#include "tst_seam.moc"
