// CConvEdit: the auto-analysis text box. Its own context menu offers the editing commands, the
// nine conversions of the selected text and the text replace; each conversion is one undoable
// edit of the selection only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPlainTextEdit>
#include <QStringList>

#include "engine/alias_table.h"
#include "engine/string_array.h"
#include "texttools/conversions.h"

class QAction;
class QMenu;

namespace tnl::ui {

class CConvEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit CConvEdit(QWidget* parent = nullptr);
  ~CConvEdit() override;

  // The reading conversion's table, built from "value, key, key..." lines.
  void SetReadingLines(const TnlStringArray& lines);
  // Where the alias conversion gets the alias table in use (none: it changes nothing); asked at
  // each conversion, since a reload replaces the table.
  void SetAliasSource(std::function<std::shared_ptr<const TnlAliasTable>()> source) {
    aliasSource_ = std::move(source);
  }
  // The document's search and replacement histories (not owned), oldest first.
  void SetHistories(std::vector<std::string>* search, std::vector<std::string>* replace);

  // Converts the selection in place as one undoable edit; nothing while nothing is selected.
  void ConvertSelection(Conversion conversion);
  // The replace dialog, then the replace run over the whole text or the selection.
  void ReplaceText(bool whole);

  // The context menu, its entries enabled for the present selection, undo state and clipboard.
  QMenu* PrepareContextMenu();
  QMenu* ContextMenu() const { return menu_; }

 signals:
  // Local files dropped on the box; the tab reads them.
  void filesDropped(const QStringList& paths);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenu();

  QMenu* menu_ = nullptr;
  QMenu* convertMenu_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* cut_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* paste_ = nullptr;
  QAction* delete_ = nullptr;
  QAction* selectAll_ = nullptr;
  QAction* convert_ = nullptr;
  QAction* replace_ = nullptr;
  TnlAliasTable readings_;
  bool hasReadings_ = false;
  std::function<std::shared_ptr<const TnlAliasTable>()> aliasSource_;
  std::vector<std::string>* searchHistory_ = nullptr;
  std::vector<std::string>* replaceHistory_ = nullptr;
  std::vector<std::string> ownSearchHistory_;
  std::vector<std::string> ownReplaceHistory_;
};

// Local file paths of a drop, or an empty list when it carries anything else.
QStringList LocalFilePaths(const QMimeData* data);

}  // namespace tnl::ui
