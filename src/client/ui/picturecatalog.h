#pragma once
// Sizes of the picture resources, from the generated catalog, and assigning a picture to an
// image control the way the table does it.

#include <QSize>
#include <QString>
#include <optional>

namespace tarvel {

struct Control;

// The size of picture id, or nullopt when there is no such resource.
std::optional<QSize> PictureSize(int id);

// Gives the control picture id. A missing id leaves the control unchanged and returns false.
// An image without stretching takes the picture's size.
bool SetPicture(Control& control, int id);

// Window pictures (table backgrounds, bars, frame skin...) by name, as under assets/forms.
std::optional<QSize> FormPictureSize(const QString& name);
// Gives the control a window picture, the same way as SetPicture.
bool SetFormPicture(Control& control, const QString& name);

}  // namespace tarvel
