// The progress texts of a load reach the screen at most once per interval.

#include <QTest>

#include "app/paint_throttle.h"

using mf::app::PaintThrottle;

// Feeds PaintThrottle a clock the tests set by hand, so each answer of due() depends on chosen
// times and not on how fast the test runs.
class PaintThrottleTest : public QObject {
    Q_OBJECT

  private slots:
    void letsThroughOncePerInterval_data();
    void letsThroughOncePerInterval();
    void restartLetsTheNextOneThrough();
};

void PaintThrottleTest::letsThroughOncePerInterval_data() {
    QTest::addColumn<QList<int>>("times");  // milliseconds of each report
    QTest::addColumn<QList<bool>>("painted");
    QTest::newRow("the first is always painted") << QList<int>{500} << QList<bool>{true};
    // At 32 ms the interval of 33 is still one short, so the last report is refused.
    QTest::newRow("a burst paints once")
        << QList<int>{0, 1, 2, 32} << QList<bool>{true, false, false, false};
    QTest::newRow("a full interval later")
        << QList<int>{0, 33, 40, 66} << QList<bool>{true, true, false, true};
    // Refused reports don't restart the interval: 40 passes because 0 was the last paint, 60 is
    // only 20 after it, and 73 is exactly 33 after 40.
    QTest::newRow("counted from the last paint")
        << QList<int>{0, 20, 40, 60, 73} << QList<bool>{true, false, true, false, true};
}

void PaintThrottleTest::letsThroughOncePerInterval() {
    QFETCH(QList<int>, times);
    QFETCH(QList<bool>, painted);
    std::int64_t now = 0;
    // The clock captures now by reference, so setting now moves the throttle's time.
    PaintThrottle throttle([&] { return now; }, 33);
    QList<bool> got;
    for (int t : times) {
        now = t;
        got << throttle.due();
    }
    QCOMPARE(got, painted);
}

void PaintThrottleTest::restartLetsTheNextOneThrough() {
    std::int64_t now = 0;
    PaintThrottle throttle([&] { return now; }, 33);
    QVERIFY(throttle.due());
    now = 5;
    QVERIFY(!throttle.due());
    // The time stays at 5, so only the restart can let this report through.
    throttle.restart();
    QVERIFY(throttle.due());
    now = 6;
    QVERIFY(!throttle.due());
}

QTEST_APPLESS_MAIN(PaintThrottleTest)
#include "paint_throttle_test.moc"
