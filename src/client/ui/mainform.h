#pragma once

namespace tarvel {

struct Form;

// Declares every control of the table window by its name, kind and number of elements.
// Element 0 of each array exists; the others are created by the layout passes.
void BuildMainForm(Form& form);

}  // namespace tarvel
