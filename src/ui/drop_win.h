// CDlgDropWin: the drop window, a small frameless tool window showing one icon, kept above other
// windows and translucent as the options say. Text, links and text files dropped on it are
// analysed into the main list (analyse only) or sent straight to the download manager (full
// auto); its menu carries the settings that matter for drops.
#pragma once

#include <QStringList>
#include <memory>
#include <string>

#include "ui/dlg_base.h"

class QMenu;

namespace tnl::ui {

class CDropIcon;
class CMainFrame;
class CTarnelDropTarget;

class CDlgDropWin : public CDlgBase {
  Q_OBJECT
 public:
  // translucency: whether the window system can make the window translucent.
  CDlgDropWin(CTarnelDoc& doc, CMainFrame& frame, bool translucency);
  ~CDlgDropWin() override;

  // Transparency, topmost state and icon from the options.
  void ApplyOptions();
  // "TransparentDropWnd" off: opaque; on: alpha's low eight bits (0 clear … 255 opaque). Does
  // nothing where the window system cannot make windows translucent.
  void SetTransparency(bool transparent, int alpha);
  void SetTopmost(bool on);
  // The icon of the mode: the program's icon for full auto, the other for analyse only.
  void SetMode(bool fullAuto);
  bool FullAutoIcon() const { return fullAutoIcon_; }

  // The menu of the right button, built afresh with the current marks; its commands act at once.
  std::unique_ptr<QMenu> MakeMenu();

  // Text dropped on the window (CR LF is added) and files dropped on it (read whole, in order;
  // files that are not text are reported and left out).
  void AddText(const QString& text) override;
  void DropFiles(const QStringList& paths);

  void Execute() override {}
  void ClearInput() override {}
  bool IsInputField(const QWidget*) const override { return false; }
  QWidget* FocusField() const override;
  CDropIcon* Icon() const { return icon_; }
  CTarnelDropTarget* DropTarget() const { return target_; }

 private:
  // Hands dropped text to the document with the view's current choices.
  void Process(std::string text);
  void ShowMenu(const QPoint& globalPos);

  CMainFrame& frame_;
  CDropIcon* icon_;
  CTarnelDropTarget* target_;
  bool translucency_;
  bool fullAutoIcon_ = true;
};

// The frame's drop window: made with the desktop as parent, set up from the options, not yet
// shown or placed.
QWidget* CreateDropWindow(CMainFrame& frame, CTarnelDoc& doc);

}  // namespace tnl::ui
