// Panels, images and timers.
#pragma once

#include "Control.h"

#include <QImage>

class QTimer;

// A panel: a raised or sunken box with an optional caption. Its own colour is clBtnFace.
class TPanel : public TControl {
public:
    TPanel(TComponent* owner, const QString& name, TControl* parent = nullptr);
    void setBevelOuter(TBevelCut cut);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void setBevelInner(TBevelCut cut);
    TBevelCut BevelInner() const { return bevelInner_; }
    void setBevelWidth(int width);
    int BevelWidth() const { return bevelWidth_; }
    void setBorderWidth(int width);
    int BorderWidth() const { return borderWidth_; }
    void setAlignment(TAlignment alignment);
    TAlignment Alignment() const { return alignment_; }

    // Draws the panel: background, bevels and caption (used by its widget).
    void Paint(class QPainter& painter);

protected:
    QRect AlignRect() const override;
    void ApplyCaption() override;

private:
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TAlignment alignment_ = taCenter;
};

// The picture of an image control: empty, a built-in picture or one loaded from a file.
class TPicture {
public:
    // Loads a Windows bitmap (the ".bmp" extension), reading the file afresh. Raises EFOpenError at once
    // when the file is missing, cannot be opened or is no regular file (a folder, a FIFO, a device),
    // EInvalidGraphic when its extension is unknown or its content is not a complete, valid bitmap; the
    // picture shown before stays then.
    void LoadFromFile(const QString& fileName);
    void Assign(const QImage& image);
    const QImage& Image() const { return image_; }
    bool Empty() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    std::function<void()> OnChange;

private:
    QImage image_;
};

// Shows a picture at its own size from the top-left corner, or stretched to the control (Stretch).
class TImage : public TControl {
public:
    TImage(TComponent* owner, const QString& name, TControl* parent = nullptr);
    TPicture* Picture() { return &picture_; }
    void setStretch(bool stretch);
    bool Stretch() const { return stretch_; }
    void setCenter(bool center);
    void Paint(class QPainter& painter);

private:
    TPicture picture_;
    bool stretch_ = false;
    bool center_ = false;
};

// Fires OnTimer every Interval milliseconds while Enabled (from creation on) and a message loop runs,
// the modal loops of forms and message boxes included. While one tick's handler still runs (waiting in
// the box of its error), the timer's further ticks are dropped.
class TTimer : public TComponent {
public:
    TTimer(TComponent* owner, const QString& name);
    void setInterval(int ms);
    int Interval() const { return interval_; }
    void setEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    TNotifyEvent OnTimer;

private:
    void update();
    QTimer* timer_;
    int interval_ = 1000;
    bool enabled_ = true;
};
