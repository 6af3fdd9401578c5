#pragma once
#include "platform/tween/Tween.h"

// A timeline of tweens and callbacks that plays as one. It owns its steps: killing it kills them,
// and a step's start value is taken when the sequence reaches it. However long a frame, the
// steps and callbacks it crosses run in time order, each seeing the others as they were then.
//
//   Sequence s = Sequence::Create(this);
//   s.Append(Tween::Scale(title, 1.0f, 0.5f).SetEase(Ease::OutBack))
//    .Join(Tween::Scale(money, 1.0f, 0.5f))          // together with the previous step
//    .Insert(0.55f, Tween::LocalMoveY(coin, 2, 0.2f))
//    .InsertCallback(1.35f, [this] { Count(); })
//    .AppendInterval(1.0f)
//    .AppendCallback([this] { Close(); });
//
// Configure a tween before adding it. Steps may not loop for ever, and sequences do not nest.
class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;
    static Sequence Create(const TweenLink& link = nullptr);

    Sequence& Append(Tween t);
    // Starts with the previous step added by Append, Join, Insert or Prepend.
    Sequence& Join(Tween t);
    Sequence& Insert(float time, Tween t);
    // Puts the tween first and pushes everything else later by its length.
    Sequence& Prepend(Tween t);
    Sequence& AppendCallback(TweenCallback fn);
    Sequence& InsertCallback(float time, TweenCallback fn);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);

private:
    using TweenOptions::TweenOptions;
};
