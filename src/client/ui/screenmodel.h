#pragma once
// The screen as data: every window of the table client as a form with its declared controls.

#include <QString>
#include <map>
#include <tuple>

#include "client/ui/form.h"
#include "client/ui/mainform.h"
#include "client/ui/satelliteforms.h"

namespace tarvel {

class ScreenModel {
 public:
  // Every form exists from the start, unloaded and hidden except the table window.
  ScreenModel();
  ScreenModel(const ScreenModel&) = delete;
  ScreenModel& operator=(const ScreenModel&) = delete;

  template <class Tag>
  FormOf<Tag>& operator[](FormId<Tag>) {
    return std::get<FormOf<Tag>>(forms_);
  }
  FormOf<mainform::Tag>& MainForm() { return (*this)[mainform::kForm]; }
  // Every form by name: what the shell draws and where it routes input.
  const std::map<QString, Form*>& Forms() const { return byName_; }
  // The window that has the focus.
  QString focusForm;

  // Clears Sysmsg(0) and puts one line there: how a system notice is shown.
  void SystemNotice(const QString& line);
  // Places form over the middle of the table window.
  void CentreOverTable(Form& form);

 private:
  std::tuple<FormOf<mainform::Tag>, FormOf<score::Tag>, FormOf<hero::Tag>, FormOf<information::Tag>,
             FormOf<vosset::Tag>, FormOf<talk::Tag>, FormOf<huifu::Tag>, FormOf<chupai::Tag>,
             FormOf<frmexit::Tag>, FormOf<frmotherexit::Tag>, FormOf<frmreconnect::Tag>,
             FormOf<review::Tag>>
      forms_;
  std::map<QString, Form*> byName_;
};

}  // namespace tarvel
