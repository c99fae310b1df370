#pragma once
// The pictures embedded in the program (Qt resources), decoded from memory on first use.

#include <QPixmap>
#include <QString>
#include <map>

namespace tarvel {

class PictureStore {
 public:
  PictureStore();
  // A null pixmap when there is no such picture.
  const QPixmap& Picture(int id);
  const QPixmap& FormPicture(const QString& name);

 private:
  std::map<int, QPixmap> pictures_;
  std::map<QString, QPixmap> forms_;
};

}  // namespace tarvel
