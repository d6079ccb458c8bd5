#pragma once
// The Qt image behind a Picture (private to the layer).

#include <QImage>

#include "framework/services.h"

namespace fw {

class ImagePicture : public Picture {
  public:
    explicit ImagePicture(QImage image) : image_(std::move(image)) {}
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    const QImage& Image() const { return image_; }

  private:
    QImage image_;
};

inline const QImage* ImageOf(const Picture* picture) {
    auto* image = dynamic_cast<const ImagePicture*>(picture);
    return image ? &image->Image() : nullptr;
}

}  // namespace fw
