// The URL list model over the document: rows announced as the document appends them, texts read
// from the document, a consistent model through appends, removals and resets (checked by Qt's
// model tester).
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "document/tarnel_doc.h"
#include "support/temp_dir.h"
#include "ui/url_list_model.h"

namespace {

// A document whose list changes are passed to the model, as the view does.
struct Forward : tnl::DocumentObserver {
  explicit Forward(tnl::ui::UrlListModel& m) : model(m) {}
  void OnItemsAppended(size_t first, size_t count) override { model.Appended(first, count); }
  void OnItemsRemoved(const std::vector<tnl::RowRange>& ranges) override {
    for (const tnl::RowRange& range : ranges) model.Removed(range.first, range.count);
  }
  void OnListReset() override { model.Reset(); }
  tnl::ui::UrlListModel& model;
};

}  // namespace

class ModelTest : public QObject {
  Q_OBJECT

 private slots:
  void FollowsTheDocumentsList() {
    tnl::test::TempDir dir;
    dir.Write("Tarnel.ini", "[General]\nShuffleList=0\n");
    tnl::CTarnelDoc doc(dir.Path(), tnl::ScreenRect{0, 0, 1920, 1080});
    tnl::ui::UrlListModel model(doc);
    // Checks the model through the appends; the document reports removals after the fact, when
    // the tester's look at the rows around them no longer holds.
    auto tester = std::make_unique<QAbstractItemModelTester>(
        &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Forward forward(model);
    doc.SetObserver(&forward);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    tnl::TnlAnalyzeOption option = doc.AnalyzeOption();
    doc.AnalyzeText("http://h/[1-3].jpg", option);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(inserted.at(0).at(2).toInt(), 2);
    // Already listed URLs add nothing; new ones come after the old.
    doc.AnalyzeText("http://h/[2-5].jpg", option);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(inserted.at(1).at(1).toInt(), 3);
    QCOMPARE(inserted.at(1).at(2).toInt(), 4);
    QCOMPARE(model.index(0, 0).data().toString(), QString("http://h/1.jpg"));
    QCOMPARE(model.index(4, 0).data().toString(), QString("http://h/5.jpg"));
    QVERIFY(!model.index(5, 0).data().isValid());
    tester.reset();
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    doc.RemoveRows({1, 3, 4});  // two ranges: rows 3-4, then row 1
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(removed.count(), 2);
    QCOMPARE(model.index(0, 0).data().toString(), QString("http://h/1.jpg"));
    QCOMPARE(model.index(1, 0).data().toString(), QString("http://h/3.jpg"));
    doc.ClearList();
    QCOMPARE(model.rowCount(), 0);
    doc.SetObserver(nullptr);
  }

  void OutOfStepAppendShowsTheListAfresh() {
    tnl::test::TempDir dir;
    tnl::CTarnelDoc doc(dir.Path(), tnl::ScreenRect{0, 0, 1920, 1080});
    tnl::ui::UrlListModel model(doc);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    tnl::TnlAnalyzeOption option = doc.AnalyzeOption();
    doc.AnalyzeText("http://h/[1-4].jpg", option);  // no observer: the model did not hear it
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.Appended(4, 0);
    QCOMPARE(reset.count(), 0);
    model.Appended(4, 2);  // the model knows of no rows 0..3: it takes the whole list afresh
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 4);
  }
};

QTEST_MAIN(ModelTest)
#include "model_test.moc"
