/*
 * A plain text box whose context menu adds selection conversions and a text replace to the usual
 * edits, and which passes dropped local files on as a signal. The text tools work on UTF-8 byte
 * offsets, so QtEditBox adapts the box to their EditBox interface through Utf8Text, a lazily built
 * map between bytes and UTF-16 units that is dropped after each replacement. The menu is built
 * once; PrepareContextMenu sets its entries' enabled states before each showing. Search and
 * replace histories come from the caller when set, otherwise from lists the box owns.
 */
#include "ui/conv_edit.h"

#include <algorithm>
#include <cstdint>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>

#include "texttools/edit_box.h"
#include "texttools/replace.h"
#include "ui/message_box.h"
#include "ui/replace_dlg.h"

namespace tnl::ui {
namespace {

// The box's text as UTF-8 with the position of every UTF-16 unit, so that byte offsets of the
// text tools and the cursor positions of the box convert both ways. Block breaks read as "\n";
// an unpaired surrogate reads as U+FFFD, as QString::toUtf8 writes it.
class Utf8Text {
 public:
  explicit Utf8Text(const QString& raw) {
    // At least one byte per unit; the offsets need one entry per unit plus one for the end.
    bytes_.reserve(static_cast<size_t>(raw.size()));
    byteOfUnit_.reserve(static_cast<size_t>(raw.size()) + 1);
    for (qsizetype i = 0; i < raw.size(); ++i) {
      byteOfUnit_.push_back(static_cast<uint32_t>(bytes_.size()));
      const char16_t unit = raw.at(i).unicode();
      char32_t code = unit;
      // A valid pair is one character, and both units record its start offset, so a position
      // between them maps to the character's start; e.g. U+1F600 alone gives offsets [0, 0, 4].
      if (QChar::isHighSurrogate(unit) && i + 1 < raw.size() && raw.at(i + 1).isLowSurrogate()) {
        code = QChar::surrogateToUcs4(unit, raw.at(i + 1).unicode());
        byteOfUnit_.push_back(static_cast<uint32_t>(bytes_.size()));
        ++i;
      } else if (QChar::isSurrogate(unit)) {
        code = 0xFFFD;
      } else if (unit == QChar::ParagraphSeparator) {
        code = '\n';
      }
      Append(code);
    }
    // The end entry, so ByteOf(raw.size()) gives the byte length.
    byteOfUnit_.push_back(static_cast<uint32_t>(bytes_.size()));
  }

  const std::string& Bytes() const { return bytes_; }
  size_t ByteOf(int unit) const {
    // Out-of-range units are clamped: negative ones to 0, ones past the end to the byte length.
    return byteOfUnit_[std::clamp<size_t>(static_cast<size_t>(std::max(unit, 0)), 0,
                                          byteOfUnit_.size() - 1)];
  }
  // The unit at a byte offset; an offset inside a character moves to the character's end.
  int UnitOf(size_t byte) const {
    // Offsets never decrease, so lower_bound finds the first unit at or after the byte. For "aé"
    // the offsets are [0, 1, 3]: byte 1 gives unit 1, and byte 2, inside é, gives unit 2.
    auto it = std::lower_bound(byteOfUnit_.begin(), byteOfUnit_.end(), byte);
    // Bytes past the end map to the last unit, the end of the text.
    if (it == byteOfUnit_.end()) --it;
    return static_cast<int>(it - byteOfUnit_.begin());
  }

 private:
  void Append(char32_t code) {
    // UTF-8 by code point range; e.g. U+00E9 becomes 0xC3 0xA9.
    if (code < 0x80) {
      bytes_ += static_cast<char>(code);
    } else if (code < 0x800) {
      bytes_ += static_cast<char>(0xC0 | (code >> 6));
      bytes_ += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      bytes_ += static_cast<char>(0xE0 | (code >> 12));
      bytes_ += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      bytes_ += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      bytes_ += static_cast<char>(0xF0 | (code >> 18));
      bytes_ += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      bytes_ += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      bytes_ += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::string bytes_;
  std::vector<uint32_t> byteOfUnit_;  // one entry per UTF-16 unit, and one for the end
};

// The text tools' view of a Qt text box.
class QtEditBox : public EditBox {
 public:
  explicit QtEditBox(QPlainTextEdit& edit) : edit_(edit) {}

  // A copy of the cached bytes, so text and offsets agree until the next replacement.
  std::string Text() const override { return Map().Bytes(); }

  void GetSelection(size_t& start, size_t& end) const override {
    const QTextCursor cursor = edit_.textCursor();
    start = Map().ByteOf(cursor.selectionStart());
    end = Map().ByteOf(cursor.selectionEnd());
  }

  void SetSelection(size_t start, size_t end) override {
    QTextCursor cursor = edit_.textCursor();
    // The anchor goes to start and the caret to end.
    cursor.setPosition(Map().UnitOf(start));
    cursor.setPosition(Map().UnitOf(end), QTextCursor::KeepAnchor);
    edit_.setTextCursor(cursor);
  }

  void ScrollCaretIntoView() override { edit_.ensureCursorVisible(); }

  void ReplaceSelection(std::string_view text, bool canUndo) override {
    QTextCursor cursor = edit_.textCursor();
    // The length is passed explicitly, so the view needs no terminator.
    const QString replacement = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (canUndo) {
      // One edit block, so a single undo restores the selection's old text.
      cursor.beginEditBlock();
      cursor.removeSelectedText();
      cursor.insertText(replacement);
      cursor.endEditBlock();
    } else {
      // An edit that undo cannot take back also forgets the earlier ones, like the single-level
      // undo of a plain edit control.
      edit_.setUndoRedoEnabled(false);
      cursor.removeSelectedText();
      cursor.insertText(replacement);
      edit_.setUndoRedoEnabled(true);
    }
    // The cursor now sits after the inserted text with nothing selected; handing it back makes
    // that the box's caret.
    edit_.setTextCursor(cursor);
    // The text changed, so the offsets are rebuilt on next use.
    map_.reset();
  }

  Answer Ask(std::string_view question) override {
    // Yes is the default button; Cancel, or closing the box, falls to kCancel.
    switch (ui::Ask(&edit_, QString::fromUtf8(question.data(), question.size()),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
      case QMessageBox::Yes:
        return Answer::kYes;
      case QMessageBox::No:
        return Answer::kNo;
      default:
        return Answer::kCancel;
    }
  }

  void Inform(std::string_view message) override {
    ShowInfo(&edit_, QString::fromUtf8(message.data(), message.size()));
  }

 private:
  const Utf8Text& Map() const {
    // Built on first use after a change; mutable so const queries can fill it.
    if (!map_) map_.emplace(edit_.document()->toRawText());
    return *map_;
  }

  QPlainTextEdit& edit_;
  mutable std::optional<Utf8Text> map_;
};

// The conversions submenu in menu order; "%1" takes the entry's position.
struct ConversionEntry {
  Conversion conversion;
  // A format whose "%1" takes the entry's 1-based position.
  const char* text;
};
constexpr std::array<ConversionEntry, 9> kConversionEntries = {{
    {Conversion::kHalfWidth, "全角→半角変換(&%1)"},
    {Conversion::kLower, "大文字→小文字変換(&%1)"},
    {Conversion::kUpper, "小文字→大文字変換(&%1)"},
    {Conversion::kReadings, "英数字読み変換(&%1)"},
    {Conversion::kAliases, "エイリアス変換(&%1)"},
    {Conversion::kKanaKeys, "みかか変換(&%1)"},
    {Conversion::kEscape, "展開記号をエスケープ(&%1)"},
    {Conversion::kHexEncode, "16進エンコード(&%1)"},
    {Conversion::kHexDecode, "16進デコード(&%1)"},
}};

}  // namespace

QStringList LocalFilePaths(const QMimeData* data) {
  QStringList paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls()) {
    // All or nothing: one non-local URL makes the whole drop count as not files, so a file dropped
    // with a web link falls through to ordinary text handling.
    if (!url.isLocalFile()) return {};
    paths << url.toLocalFile();
  }
  return paths;
}

CConvEdit::CConvEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  BuildMenu();
}

CConvEdit::~CConvEdit() = default;

void CConvEdit::BuildMenu() {
  menu_ = new QMenu(this);
  undo_ = menu_->addAction(QString::fromUtf8("元に戻す(&U)"), this, &QPlainTextEdit::undo);
  menu_->addSeparator();
  cut_ = menu_->addAction(QString::fromUtf8("切り取り(&T)"), this, &QPlainTextEdit::cut);
  copy_ = menu_->addAction(QString::fromUtf8("コピー(&C)"), this, &QPlainTextEdit::copy);
  paste_ = menu_->addAction(QString::fromUtf8("貼り付け(&P)"), this, &QPlainTextEdit::paste);
  // The cursor is a copy, but removing through it still edits the document.
  delete_ = menu_->addAction(QString::fromUtf8("削除(&D)"), this,
                             [this] { textCursor().removeSelectedText(); });
  menu_->addSeparator();
  selectAll_ = menu_->addAction(QString::fromUtf8("すべて選択(&A)"), this, [this] {
    selectAll();
    // Scrolls to the caret, which select-all leaves at the end.
    ensureCursorVisible();
  });
  menu_->addSeparator();
  convertMenu_ = new QMenu(QString::fromUtf8("選択したテキストの変換"), menu_);
  for (size_t i = 0; i < kConversionEntries.size(); ++i) {
    const Conversion conversion = kConversionEntries[i].conversion;
    // Positions 1 to 9 become the mnemonics &1 to &9.
    convertMenu_->addAction(
        QString::fromUtf8(kConversionEntries[i].text).arg(static_cast<int>(i) + 1), this,
        [this, conversion] { ConvertSelection(conversion); });
  }
  // The submenu's action, kept so the whole submenu can be disabled at once.
  convert_ = menu_->addMenu(convertMenu_);
  replace_ = menu_->addAction(QString::fromUtf8("選択したテキストの置換(&E)..."), this,
                              [this] { ReplaceText(false); });
}

void CConvEdit::SetReadingLines(const TnlStringArray& lines) {
  // Reset first, so lines from an earlier call leave no entries behind.
  readings_ = TnlAliasTable();
  // When building fails, conversions get no reading table at all.
  hasReadings_ = readings_.BuildFromLines(lines);
}

void CConvEdit::SetHistories(std::vector<std::string>* search, std::vector<std::string>* replace) {
  searchHistory_ = search;
  replaceHistory_ = replace;
}

void CConvEdit::ConvertSelection(Conversion conversion) {
  // A fresh adapter each time, so its map reflects the text as it is now.
  QtEditBox box(*this);
  ConversionTables tables;
  tables.readings = hasReadings_ ? &readings_ : nullptr;
  // The shared_ptr keeps the table alive for the whole conversion even if a reload replaces it
  // meanwhile; an empty source gives null.
  const std::shared_ptr<const TnlAliasTable> aliases = aliasSource_ ? aliasSource_() : nullptr;
  tables.aliases = aliases.get();
  tnl::ConvertSelection(box, conversion, tables);
}

void CConvEdit::ReplaceText(bool whole) {
  QtEditBox box(*this);
  CReplaceDlg dialog(this);
  // Falls back to the box's own histories, which last as long as the box.
  RunReplace(box, dialog, searchHistory_ ? *searchHistory_ : ownSearchHistory_,
             replaceHistory_ ? *replaceHistory_ : ownReplaceHistory_, whole);
}

QMenu* CConvEdit::PrepareContextMenu() {
  const bool selected = textCursor().hasSelection();
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  // Undo stays off in a read-only box even when the document has undo steps.
  undo_->setEnabled(document()->isUndoAvailable() && !isReadOnly());
  cut_->setEnabled(selected);
  copy_->setEnabled(selected);
  // Paste needs clipboard text that is not empty.
  paste_->setEnabled(clip && clip->hasText() && !clip->text().isEmpty());
  delete_->setEnabled(selected);
  selectAll_->setEnabled(!document()->isEmpty());
  // Disables the whole conversion submenu while nothing is selected.
  convert_->setEnabled(selected);
  replace_->setEnabled(selected);
  return menu_;
}

void CConvEdit::contextMenuEvent(QContextMenuEvent* event) {
  PrepareContextMenu();
  const QPoint at = event->reason() == QContextMenuEvent::Mouse
                        ? event->globalPos()
                        : viewport()->mapToGlobal(cursorRect().bottomLeft());
  menu_->exec(at);
}

bool CConvEdit::canInsertFromMimeData(const QMimeData* source) const {
  // Accepting local files lets a file drag show as droppable; dropEvent then takes them.
  return !LocalFilePaths(source).isEmpty() || QPlainTextEdit::canInsertFromMimeData(source);
}

void CConvEdit::dropEvent(QDropEvent* event) {
  // Files dropped on the box are read by the tab; a paste only ever takes text.
  const QStringList files = LocalFilePaths(event->mimeData());
  if (!files.isEmpty()) {
    event->acceptProposedAction();
    emit filesDropped(files);
    return;
  }
  QPlainTextEdit::dropEvent(event);
}

}  // namespace tnl::ui
