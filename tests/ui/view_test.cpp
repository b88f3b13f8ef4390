// The main view driven as a user would: the caption, filters, deleting and copying items, the
// list's context menu, the download-setting rules, the list-format rule and sending to a list
// program that records what it received.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "frame_fixture.h"

using tnl::test::FrameFixture;
using tnl::test::GeneralSection;

namespace {

// Builds the expected caption: the fixed list label, then the counts as selected/shown/held. After
// five URLs are analyzed with nothing selected, for example, this gives the label followed by
// "0/5/5".
QString Caption(const char* counts) {
  return QString::fromUtf8("URLリスト(&L) - ") + QLatin1String(counts);
}

// Selects the given rows of the view's list, and only them.
void SelectRows(tnl::ui::CTarnelView& view, std::initializer_list<int> rows) {
  // The old selection is cleared first, and each row is added with the Select flag. Rows therefore
  // pile up instead of replacing one another, so the order given doesn't matter.
  view.List()->clearSelection();
  for (int row : rows) {
    view.List()->selectionModel()->select(view.Model()->index(row, 0),
                                          QItemSelectionModel::Select);
  }
}

// Reads column 0 of every row the model currently has, in display order. After a filter, that is
// only the shown items, which can be fewer than the document holds.
QStringList ListTexts(const tnl::ui::CTarnelView& view) {
  QStringList texts;
  for (int r = 0; r < view.Model()->rowCount(); ++r) {
    texts << view.Model()->index(r, 0).data().toString();
  }
  return texts;
}

// Three proxies (IDs 5, 7 and 9) and one filter list, "jpg". ShuffleList=0 keeps items in the
// order they were analyzed, so row indices can be predicted.
const char kProxiesAndFilters[] =
    "[General]\nShuffleList=0\n"
    "[Http Proxy]\nLists=3\n"
    "ID_0=5\nServer_0=http://www.proxy.example:8080\n"
    "ID_1=7\nServer_1=http://p2.example:3128\n"
    "ID_2=9\nServer_2=p3.example:80\n"
    "[Filter]\nLists=1\nFilterFlag_0=0\nFilterList_0=jpg\n";

}  // namespace

class ViewTest : public QObject {
  Q_OBJECT

 private slots:
  void CaptionCountsSelectedShownAndHeld() {
    FrameFixture f(kProxiesAndFilters);
    QCOMPARE(f.View().Caption()->text(), Caption("0/0/0"));
    // The two ranges expand to 3 + 2 = 5 items, and all of them are shown and held.
    f.Analyze("http://h/[1-3].jpg http://h/[1-2].png");
    QCOMPARE(f.View().Caption()->text(), Caption("0/5/5"));
    SelectRows(f.View(), {1, 3});
    QCOMPARE(f.View().Caption()->text(), Caption("2/5/5"));
    // The jpg filter shows three of the five the document holds.
    f.View().SelectFilter(1);
    QCOMPARE(ListTexts(f.View()),
             (QStringList{"http://h/1.jpg", "http://h/2.jpg", "http://h/3.jpg"}));
    // The selection is not carried over to the filtered list, so the first count drops back to 0.
    QCOMPARE(f.View().Caption()->text(), Caption("0/3/5"));
    f.View().SelectFilter(0);
    // Filter 0 shows all five items again.
    QCOMPARE(f.View().Model()->rowCount(), 5);
  }

  // With "[1-5]" and no shuffling, row i holds the URL ending in i+1. Deleting rows 1 and 3
  // therefore leaves "1", "3" and "5", and Delete with nothing selected removes nothing.
  void DeletingSomeOrAllItems_data() {
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("nothing selected") << QList<int>{} << QStringList{"1", "2", "3", "4", "5"};
    QTest::newRow("two of five") << QList<int>{1, 3} << QStringList{"1", "3", "5"};
    QTest::newRow("the last") << QList<int>{4} << QStringList{"1", "2", "3", "4"};
    QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4} << QStringList{};
  }
  void DeletingSomeOrAllItems() {
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, left);
    FrameFixture f(GeneralSection("ShuffleList=0\n"));
    f.Analyze("http://h/[1-5]");
    f.View().List()->clearSelection();
    for (int row : selected) {
      f.View().List()->selectionModel()->select(f.View().Model()->index(row, 0),
                                                QItemSelectionModel::Select);
    }
    // The list gets focus first, so the Delete key reaches it as it would from a user.
    f.View().List()->setFocus();
    QTest::keyClick(f.View().List(), Qt::Key_Delete);
    QStringList expected;
    for (const QString& n : left) expected << "http://h/" + n;
    QCOMPARE(ListTexts(f.View()), expected);
    // The document's own count must fall too, which shows the items are removed and not just
    // hidden.
    QCOMPARE(f.doc->CountItems(), size_t(left.size()));
    // For "two of five" this expects "0/3/3", because no selection survives the delete.
    QCOMPARE(f.View().Caption()->text(),
             Caption(QStringLiteral("0/%1/%1").arg(left.size()).toLatin1().constData()));
  }

  void CopyAndCutPutTheSelectedUrlsWithLineFeeds() {
    FrameFixture f(GeneralSection("ShuffleList=0\n"));
    f.Analyze("http://h/[1-5].jpg");
    // The rows are selected out of order, yet the clipboard gets them in row order, 1, 3, 5. Every
    // URL, the last one included, ends with a line feed.
    SelectRows(f.View(), {4, 0, 2});
    f.View().List()->setFocus();
    QTest::keyClick(f.View().List(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QString("http://h/1.jpg\nhttp://h/3.jpg\nhttp://h/5.jpg\n"));
    // Copy leaves the list untouched, while the cut below removes its row.
    QCOMPARE(f.View().Model()->rowCount(), 5);
    SelectRows(f.View(), {1});
    QTest::keyClick(f.View().List(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("http://h/2.jpg\n"));
    QCOMPARE(f.View().Model()->rowCount(), 4);
    // Nothing selected: the clipboard stays as it was.
    f.View().List()->clearSelection();
    QTest::keyClick(f.View().List(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("http://h/2.jpg\n"));
  }

  void RightClickSelectsTheItemUnderTheMouse() {
    FrameFixture f;
    f.Analyze("http://h/[1-3].jpg");
    QTableView* list = f.View().List();
    QMenu* menu = f.View().ListMenu();
    // Below the last item, with nothing selected: the menu opens with every entry grayed.
    const QPoint empty(10, list->viewport()->height() - 5);
    // The signal is emitted directly with a point in viewport coordinates, as the list emits it on
    // a right-click.
    emit list->customContextMenuRequested(empty);
    // QTRY keeps processing events until the menu shows, or fails after 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 10000);
    for (QAction* a : menu->actions()) QVERIFY(a->isSeparator() || !a->isEnabled());
    menu->hide();
    // The point is the centre of row 1's cell, so the click there must leave exactly row 1
    // selected and every entry enabled.
    const QPoint onSecond = list->visualRect(f.View().Model()->index(1, 0)).center();
    emit list->customContextMenuRequested(onSecond);
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 10000);
    QCOMPARE(f.View().SelectedRows(), std::vector<size_t>{1});
    for (QAction* a : menu->actions()) QVERIFY(a->isSeparator() || a->isEnabled());
    menu->hide();
  }

  void ProxyBoxShowsServersWithoutTheirScheme_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("shown");
    QTest::newRow("http://www.") << "http://www.proxy.example:8080" << "proxy.example:8080";
    QTest::newRow("http://") << "http://p2.example:3128" << "p2.example:3128";
    QTest::newRow("bare") << "p3.example:80" << "p3.example:80";
    QTest::newRow("after a prefix") << "x http://www.a" << "a";
  }
  void ProxyBoxShowsServersWithoutTheirScheme() {
    QFETCH(QString, server);
    QFETCH(QString, shown);
    QCOMPARE(tnl::ui::ProxyDisplayText(server.toStdString()), shown);
  }

  // The setting indices are 0 for Default, 1 for Fast and 2 for Any. In the proxy box, item 0 is
  // "No proxy", item 1 is "Random", and the servers follow from item 2.
  void DownloadSettingSetsTheChoices_data() {
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("priority");
    QTest::addColumn<int>("proxy");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("folder");
    // "Default" after another choice: "Default", "No proxy", "指定フォルダ"; the folder stays.
    QTest::newRow("Default") << 0 << 0 << 0 << 1 << "/dl/any";
    // Proxy ID 7 is the second of the list: item 3 after "No proxy" and "Random".
    QTest::newRow("a proxy of the list") << 1 << 3 << 3 << 4 << "/dl/fast";
    // With RandomHttpProxy=1 the box goes to item 1, "Random", and no HttpProxyID is needed.
    // Priority 10 is the last item.
    QTest::newRow("a random proxy") << 2 << 10 << 1 << 2 << "/dl/any";
  }
  void DownloadSettingSetsTheChoices() {
    QFETCH(int, setting);
    QFETCH(int, priority);
    QFETCH(int, proxy);
    QFETCH(int, method);
    QFETCH(QString, folder);
    // Default plus the two profiles in dlset.ini make the three settings counted below.
    FrameFixture f(FrameFixture::Files{
        {"Tarnel.ini", kProxiesAndFilters},
        {"dlset.ini",
         "[Fast]\nPriorIndex=3\nSaveMethod=4\nSaveFolder=/dl/fast\nUseHttpProxy=1\n"
         "RandomHttpProxy=0\nHttpProxyID=7\n"
         "[Any]\nPriorIndex=10\nSaveMethod=2\nSaveFolder=/dl/any\nUseHttpProxy=1\n"
         "RandomHttpProxy=1\n"}});
    tnl::ui::CTarnelView& v = f.View();
    QCOMPARE(v.SettingBox()->count(), 3);
    // Item 2 is the first server, ID 5, with its scheme dropped.
    QCOMPARE(v.ProxyBox()->itemText(2), QString("proxy.example:8080"));
    // There are eleven priorities, so indices run from 0 to 10.
    QCOMPARE(v.PriorityBox()->count(), 11);
    QCOMPARE(v.PriorityBox()->itemText(10), QString::fromUtf8("DLしない"));
    QCOMPARE(v.SaveMethodBox()->count(), 10);
    // Start from the other profile, so every box has to move.
    v.SelectSetting(setting == 2 ? 1 : 2);
    v.SelectSetting(setting);
    QCOMPARE(v.PriorityBox()->currentIndex(), priority);
    QCOMPARE(v.ProxyBox()->currentIndex(), proxy);
    QCOMPARE(v.SaveMethodBox()->currentIndex(), method);
    QCOMPARE(v.SaveFolderField()->text(), folder);
  }

  void ListFormatWithoutAProgramCannotSendOrLaunch_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<bool>("enabled");
    // An empty string adds nothing to the General section, so ListAppPath is not set.
    QTest::newRow("no program") << "" << false;
    QTest::newRow("a program") << "ListAppPath=/usr/bin/true\n" << true;
  }
  void ListFormatWithoutAProgramCannotSendOrLaunch() {
    QFETCH(QString, ini);
    QFETCH(bool, enabled);
    FrameFixture f(GeneralSection(ini.toStdString()));
    // A fresh document starts on adapter 0, and the downloader menu shows it by checking its first
    // action.
    QCOMPARE(f.doc->CurrentAdapter(), 0);
    QCOMPARE(f.View().SendAllButton()->isEnabled(), enabled);
    QCOMPARE(f.View().LaunchButton()->isEnabled(), enabled);
    QVERIFY(f.frame->DownloaderMenu()->actions().at(0)->isChecked());
  }

  // DeleteSentItem=1 removes the items once they have been handed over. A failed hand-over keeps
  // all three and leaves got.txt empty.
  void SendAllAndSelectedToTheListProgram_data() {
    QTest::addColumn<bool>("selectedOnly");
    QTest::addColumn<bool>("programWorks");
    QTest::addColumn<QString>("received");
    QTest::addColumn<QStringList>("left");
    const QStringList all{"http://h/1.jpg", "http://h/2.jpg", "http://h/3.jpg"};
    QTest::newRow("all") << false << true << "http://h/1.jpg\nhttp://h/2.jpg\nhttp://h/3.jpg\n"
                         << QStringList{};
    QTest::newRow("selected") << true << true << "http://h/1.jpg\nhttp://h/3.jpg\n"
                              << QStringList{"http://h/2.jpg"};
    QTest::newRow("failed hand-over keeps the items") << false << false << "" << all;
  }
  void SendAllAndSelectedToTheListProgram() {
    QFETCH(bool, selectedOnly);
    QFETCH(bool, programWorks);
    QFETCH(QString, received);
    QFETCH(QStringList, left);
    tnl::test::TempDir out;
    // When the program should fail, the path points into the empty temporary directory, where no
    // such file exists.
    const std::string program =
        programWorks ? TARNEL_FAKE_LIST_PROGRAM : out / "no-such-program";
    // The option passes the fake program the path it copies its input to, so the test can read
    // back what it received.
    FrameFixture f(GeneralSection("ShuffleList=0\nDeleteSentItem=1\nListAppPath=" + program +
                                  "\nListAppOption=--copy-to " + (out / "got.txt") + "\n"));
    f.Analyze("http://h/[1-3].jpg");
    f.View().List()->setFocus();
    if (selectedOnly) {
      SelectRows(f.View(), {0, 2});
      // Ctrl+Shift+L sends only the selected rows, and Ctrl+L sends them all.
      QTest::keyClick(f.View().List(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
      QTest::keyClick(f.View().List(), Qt::Key_L, Qt::ControlModifier);
    }
    // The hand-over runs in the background; the window stays live meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(!f.doc->Busy(), 20000);
    // The list is polled too, because it is not assumed to be updated by the time the document
    // stops being busy.
    QTRY_COMPARE_WITH_TIMEOUT(ListTexts(f.View()), left, 20000);
    if (programWorks) {
      QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(out.Read("got.txt")), received, 20000);
    } else {
      // This is checked once, after both waits above have settled.
      QVERIFY(out.Read("got.txt").empty());
    }
  }
};

// QTEST_MAIN creates the application object that the widgets and the clipboard need. The moc
// include supplies the Q_OBJECT code for a class declared in this .cpp file.
QTEST_MAIN(ViewTest)
#include "view_test.moc"
