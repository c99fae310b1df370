/*
 * Keeps the windows as data: a ControlArray is a fixed row of controls of one name with a count of
 * mutable accesses for each element, a Form holds its arrays by name with a rising stacking order,
 * and ScreenModel builds every form once in its constructor and then indexes them by name.
 * Elements past the preloaded count exist from the start but stay unloaded until Load copies
 * element 0's look onto them.
 */
#include "client/ui/screenmodel.h"

#include <stdexcept>

namespace tarvel {

// All capacity elements exist from the start; only indexes below preloaded are loaded: capacity 4
// with preloaded 1 loads element 0 alone.
ControlArray::ControlArray(QString name, ControlKind kind, int capacity, int preloaded) {
  elements_.resize(static_cast<std::size_t>(capacity));
  touches_.resize(static_cast<std::size_t>(capacity));
  for (int i = 0; i < capacity; ++i) {
    Control& c = elements_[static_cast<std::size_t>(i)];
    c.name = name;
    c.index = i;
    c.kind = kind;
    c.loaded = i < preloaded;
  }
}

Control& ControlArray::operator[](int i) { return Touch(i); }

// Throws out_of_range for a bad index; the non-const operator[] goes through here, so every
// mutable access counts, while the const one does not.
Control& ControlArray::Touch(int i) {
  if (i < 0 || i >= Size()) throw std::out_of_range("control index");
  ++touches_[static_cast<std::size_t>(i)];
  ++touchesAll_;
  return elements_[static_cast<std::size_t>(i)];
}

// An out-of-range index gives 0 instead of throwing.
std::uint64_t ControlArray::Touches(int i) const {
  return i < 0 || i >= Size() ? 0 : touches_[static_cast<std::size_t>(i)];
}

const Control& ControlArray::operator[](int i) const {
  if (i < 0 || i >= Size()) throw std::out_of_range("control index");
  return elements_[static_cast<std::size_t>(i)];
}

Control& ControlArray::Load(int i) {
  Control& c = Touch(i);
  // A loaded element is returned untouched; an unloaded one takes element 0's font, colour,
  // stretch, cursor, place, container and z and starts hidden.
  if (!c.loaded) {
    const Control& first = elements_.front();
    c.loaded = true;
    c.visible = false;
    c.font = first.font;
    c.color = first.color;
    c.stretch = first.stretch;
    c.cursor = first.cursor;
    c.left = first.left;
    c.top = first.top;
    c.width = first.width;
    c.height = first.height;
    c.container = first.container;
    c.z = first.z;
  }
  return c;
}

void ControlArray::Unload(int i) {
  // Index 0 and out-of-range indexes are ignored without error, so element 0 is never reset.
  if (i <= 0 || i >= Size()) return;
  Control& c = Touch(i);
  // The element becomes a default Control that keeps only its name, index, kind and container.
  Control fresh;
  fresh.name = c.name;
  fresh.index = c.index;
  fresh.kind = c.kind;
  fresh.container = c.container;
  c = fresh;
}

void Form::AddNamed(const QString& controlName, ControlKind kind, int elements, int preloaded) {
  ControlArray array(controlName, kind, elements, preloaded);
  // Each new array gets a z above every array added before it.
  const int z = ++topZ_;
  for (int i = 0; i < array.Size(); ++i) array[i].z = z;
  // An array of the same name is replaced.
  controls[controlName] = std::move(array);
}

ControlArray& Form::ArrayNamed(const QString& controlName, ControlKind kind, int elements,
                               int preloaded) {
  auto it = controls.find(controlName);
  // Created on first request with the given shape; later calls return the existing array and
  // ignore kind, elements and preloaded.
  if (it == controls.end()) {
    AddNamed(controlName, kind, elements, preloaded);
    it = controls.find(controlName);
  }
  return it->second;
}

Control& Form::LoadNamed(ControlArray& array, int i) {
  // Read before Load, which marks the element loaded; only a newly loaded element is raised.
  const bool fresh = !array.Loaded(i);
  Control& c = array.Load(i);
  if (fresh) BringToFront(c);
  return c;
}

ScreenModel::ScreenModel() {
  BuildMainForm(MainForm());
  BuildScoreForm((*this)[score::kForm]);
  BuildHeroForm((*this)[hero::kForm]);
  BuildInformationForm((*this)[information::kForm]);
  BuildVosSetForm((*this)[vosset::kForm]);
  BuildTalkForm((*this)[talk::kForm]);
  BuildHuifuForm((*this)[huifu::kForm]);
  BuildChuPaiForm((*this)[chupai::kForm]);
  BuildExitForm((*this)[frmexit::kForm]);
  BuildOtherExitForm((*this)[frmotherexit::kForm]);
  BuildReviewForm((*this)[review::kForm]);
  // Run after all forms are built; byName_ keeps the address of each form in forms_.
  std::apply([this](auto&... form) { ((byName_[form.name] = &form), ...); }, forms_);
}

void ScreenModel::CentreOverTable(Form& form) {
  const Form& main = MainForm();
  // A 560-wide form over an 800-wide main form at left 0 gets left 120.
  form.left = main.left + (main.width - form.width) / 2;
  form.top = main.top + (main.height - form.height) / 2;
}

void ScreenModel::SystemNotice(const QString& line) {
  Control& list = MainForm()(mainform::Sysmsg, 0);
  // Replaces every line of the system list with this one and scrolls back to its top.
  list.lines = QStringList{line};
  list.topLine = 0;
}

}  // namespace tarvel
