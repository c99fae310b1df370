#include <gtest/gtest.h>

#include <type_traits>

#include "support/harness.h"

namespace tarvel::testing {
namespace {

// Controls are reached only through their declared ids, and only on their own form.
static_assert(std::is_invocable_v<MainFormWindow&, mainform::Id, int>);
static_assert(!std::is_invocable_v<MainFormWindow&, QString, int>);
static_assert(!std::is_invocable_v<MainFormWindow&, const char*>);
static_assert(!std::is_invocable_v<FormOf<score::Tag>&, mainform::Id>);

// Every declared control exists on its form with its declared kind and elements.
template <class Tag, std::size_t N>
void ExpectDeclared(Harness& h, FormId<Tag> id, const ControlId<Tag> (&controls)[N]) {
  FormOf<Tag>& form = h.Window(id);
  EXPECT_EQ(form.name, id.Name());
  EXPECT_EQ(form.controls.size(), N) << form.name.toStdString();
  for (const ControlId<Tag>& c : controls) {
    auto it = form.controls.find(c.Name());
    ASSERT_NE(it, form.controls.end()) << c.name;
    const ControlArray& array = it->second;
    EXPECT_EQ(array.Size(), c.elements) << c.name;
    for (int i = 0; i < array.Size(); ++i) {
      EXPECT_EQ(array[i].name, c.Name());
      EXPECT_EQ(array[i].kind, c.kind) << c.name;
      EXPECT_EQ(array.Loaded(i), i < c.preloaded) << c.name << i;
    }
  }
}

TEST(ScreenModel, EveryFormHasItsDeclaredControls) {
  Harness h;
  ExpectDeclared(h, mainform::kForm, mainform::kControls);
  ExpectDeclared(h, score::kForm, score::kControls);
  ExpectDeclared(h, hero::kForm, hero::kControls);
  ExpectDeclared(h, information::kForm, information::kControls);
  ExpectDeclared(h, vosset::kForm, vosset::kControls);
  ExpectDeclared(h, talk::kForm, talk::kControls);
  ExpectDeclared(h, huifu::kForm, huifu::kControls);
  ExpectDeclared(h, chupai::kForm, chupai::kControls);
  ExpectDeclared(h, frmexit::kForm, frmexit::kControls);
  ExpectDeclared(h, frmotherexit::kForm, frmotherexit::kControls);
  ExpectDeclared(h, review::kForm, review::kControls);
  EXPECT_TRUE(h.Window(frmreconnect::kForm).controls.empty());
  // The shell finds every form by its name; only the table window starts loaded.
  EXPECT_EQ(h.client.screen.Forms().size(), 12u);
  for (const auto& [name, form] : h.client.screen.Forms()) {
    EXPECT_EQ(form->name, name);
    EXPECT_EQ(form->loaded, name == mainform::kForm.Name()) << name.toStdString();
  }
}

}  // namespace
}  // namespace tarvel::testing
