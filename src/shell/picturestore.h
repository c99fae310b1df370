#pragma once
// The pictures embedded in the program (Qt resources), decoded from memory on first use.
// Every picture also comes at twice its size, named the Qt way (18@2x.png beside 18.gif): on a
// screen whose device pixel ratio is above 1 that variant is drawn, at the same place and
// size in design pixels, so cards and buttons stay sharp.

#include <QPixmap>
#include <QString>
#include <map>
#include <utility>

namespace tarvel {

class PictureStore {
 public:
  PictureStore();
  // The picture for a paint device of the given device pixel ratio: the @2x variant above 1
  // (the 1x one where there is none). A null pixmap when there is no such picture.
  const QPixmap& Picture(int id, qreal ratio = 1);
  const QPixmap& FormPicture(const QString& name, qreal ratio = 1);

 private:
  std::map<std::pair<int, int>, QPixmap> pictures_;
  std::map<std::pair<QString, int>, QPixmap> forms_;
};

}  // namespace tarvel
