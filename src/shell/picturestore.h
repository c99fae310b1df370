#pragma once
// The pictures embedded in the program (Qt resources), decoded from memory on first use or
// ahead of it.

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <future>
#include <map>

namespace tarvel {

class PictureStore {
 public:
  PictureStore();
  ~PictureStore();
  PictureStore(const PictureStore&) = delete;
  PictureStore& operator=(const PictureStore&) = delete;

  // A null pixmap when there is no such picture.
  const QPixmap& Picture(int id);
  const QPixmap& FormPicture(const QString& name);
  // Starts decoding form pictures on other threads, into the pixel format the window paints in,
  // so that the first frame that shows them neither decodes nor converts them.
  void Prefetch(const QStringList& formPictures);

 private:
  std::map<int, QPixmap> pictures_;
  std::map<QString, QPixmap> forms_;
  std::map<QString, std::future<QImage>> decoding_;
};

}  // namespace tarvel
