// The help file's examples of the range notation expand exactly as the help shows them: each
// example's input goes through the analyzer (with the help's alias lines, its extra values and
// forced expansion where it says so) and must give its output, line for line.
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "engine/alias_table.h"
#include "engine/analyzer.h"
#include "support/temp_dir.h"

namespace {

// The help writes its examples with the five HTML escapes only.
QString Unescape(QString html) {
  html.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
      .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
      .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
      .replace(QStringLiteral("&#x27;"), QStringLiteral("'"))
      .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return html;
}

}  // namespace

class HelpTest : public QObject {
  Q_OBJECT

 private slots:
  void ExamplesExpandAsShown() {
    QFile file(QStringLiteral(TARNEL_SOURCE_DIR "/resources/help/tarnel.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(file.readAll());

    tnl::test::TempDir dir;
    QString aliases;
    QRegularExpression aliasBlock(QStringLiteral("<pre class=\"alias\">(.*?)</pre>"),
                                  QRegularExpression::DotMatchesEverythingOption);
    for (auto it = aliasBlock.globalMatch(help); it.hasNext();) {
      aliases += Unescape(it.next().captured(1)) + QLatin1Char('\n');
    }
    dir.Write("Alias.txt", aliases.toStdString());
    tnl::TnlAliasTable table;
    QVERIFY(table.LoadAliases(dir / "Alias.txt"));

    QRegularExpression example(
        QStringLiteral("<div class=\"example\"([^>]*)>.*?<pre class=\"input\">(.*?)</pre>\\s*"
                       "<pre class=\"output\">(.*?)</pre>"),
        QRegularExpression::DotMatchesEverythingOption);
    QRegularExpression extraAttr(QStringLiteral("data-extra=\"([^\"]*)\""));
    int examples = 0;
    for (auto it = example.globalMatch(help); it.hasNext();) {
      const auto m = it.next();
      const QString attrs = m.captured(1);
      const QString input = Unescape(m.captured(2));
      const QString expected = Unescape(m.captured(3));
      tnl::TnlAnalyzeOption option;
      option.autoRar = 1;  // as both input tabs send it
      option.forceExpand = attrs.contains(QStringLiteral("data-force")) ? 1 : 0;
      tnl::TnlAnalyzer analyzer;
      analyzer.SetOption(&option);
      analyzer.SetAliasTable(&table);
      const auto extra = extraAttr.match(attrs);
      if (extra.hasMatch()) analyzer.SetExtraValues(Unescape(extra.captured(1)).toStdString());
      QVERIFY(analyzer.Analyze(input.toStdString()));
      QStringList got;
      for (size_t i = 0; i < analyzer.Count(); ++i) {
        if (const std::string* url = analyzer.GetAt(i)) got << QString::fromStdString(*url);
      }
      QCOMPARE(got.join(QLatin1Char('\n')), expected);
      ++examples;
    }
    // The help explains the notation by examples; finding none means the markup changed.
    QVERIFY(examples > 0);
  }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
