#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/random/Random.h"

namespace {
void ExpectVec(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

TEST(SmoothDampTest, OneStepMatchesTheFormulaByHand) {
    // T = 0.3, dt = 0.1: omega = 6.667, x = 0.667, e = 0.512918.
    float v = 0;
    float result = Mathf::SmoothDamp(0.0f, 10.0f, v, 0.3f, 0.1f);
    EXPECT_NEAR(result, 1.45137f, 1e-4);
    EXPECT_NEAR(v, 22.7964f, 1e-3);
}

TEST(SmoothDampTest, OvershootIsClampedToTheTarget) {
    float v = 100;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, v, 0.3f, 0.1f), 1.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST(SmoothDampTest, SmoothingTimeBelowTheFloorActsAsTheFloor) {
    for (float t : {0.0f, -1.0f, 0.00001f}) {
        float a = 0, b = 0;
        EXPECT_FLOAT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, a, t, 0.1f),
                        Mathf::SmoothDamp(0.0f, 10.0f, b, 0.0001f, 0.1f));
        EXPECT_FLOAT_EQ(a, b);
    }
}

TEST(SmoothDampTest, VectorsUseOneOvershootTestForTheWholeVector) {
    // x passes its target but the step as a whole does not: nothing is clamped.
    Vector3 v{100, -100, 0};
    Vector3 r = Mathf::SmoothDamp(Vector3{}, Vector3{1, 1, 0}, v, 0.3f, 0.1f);
    EXPECT_GT(r.x, 1.0f);
    EXPECT_LT(r.y, 0.0f);
    // Both components passing: clamped to the target with the velocity cleared.
    Vector3 w{100, 100, 0};
    ExpectVec(Mathf::SmoothDamp(Vector3{}, Vector3{1, 1, 0}, w, 0.3f, 0.1f), {1, 1, 0});
    ExpectVec(w, {0, 0, 0});
}

TEST(SmoothDampTest, AnglesTakeTheShortWayRound) {
    float v = 0;
    float r = Mathf::SmoothDampAngle(170.0f, -170.0f, v, 0.3f, 0.1f);
    EXPECT_GT(r, 170.0f);  // heads on through 180, not back through 0
    float u = 0;
    EXPECT_NEAR(r, Mathf::SmoothDamp(170.0f, 190.0f, u, 0.3f, 0.1f), 1e-4);
}

TEST(MathfTest, HelpersByTable) {
    struct Case {
        float value, expected;
    } rounding[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.6f, 3}};
    for (auto c : rounding) EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_EQ(Mathf::ClampToInt32(int64_t(INT32_MAX) + 5), INT32_MAX);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90,
                1e-3);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90,
                1e-3);
}

TEST(QuaternionTest, EulerConventionIsLeftHandedZThenXThenY) {
    ExpectVec(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectVec(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectVec(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // z applies first, then x, then y.
    Quaternion q = Quaternion::Euler(30, 45, 60);
    Quaternion composed = Quaternion::AngleAxis(45, Vector3::up()) *
                          Quaternion::AngleAxis(30, Vector3::right()) *
                          Quaternion::AngleAxis(60, Vector3::forward());
    EXPECT_TRUE(q == composed);
    ExpectVec(q.eulerAngles(), {30, 45, 60}, 1e-3f);
    ExpectVec(Quaternion::Euler(-10, 0, 0).eulerAngles(), {350, 0, 0}, 1e-3f);
}

// Euler skips the products with the identity where they change nothing: every bit must still
// be that of the three turns multiplied out, zero parts' signs included, for angles that are
// +0, -0, vanishing, ordinary, whole turns or huge, and for random ones. An infinite or NaN angle
// gives the one quiet NaN in every part: the product's NaN signs are the optimiser's choice.
TEST(QuaternionTest, EulerKeepsEveryBitOfTheFullProduct) {
    const float special[] = {0.0f,   -0.0f, 1e-40f,   -1e-40f,   1e-30f,  7.5f,   -7.5f,
                             30.0f,  90.0f, -90.0f,   180.0f,    -180.0f, 360.0f, 1e20f,
                             -1e20f, 3e38f, INFINITY, -INFINITY, NAN};
    auto full = [](float x, float y, float z) {
        return Quaternion::AngleAxis(y, Vector3::up()) *
               Quaternion::AngleAxis(x, Vector3::right()) *
               Quaternion::AngleAxis(z, Vector3::forward());
    };
    // The bits, NaNs included, are what must agree.
    auto same = [](Quaternion a, Quaternion b) {
        return std::memcmp(&a, &b, sizeof a) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Quaternion allNan{nan, nan, nan, nan};
    int differ = 0;
    for (float x : special)
        for (float y : special)
            for (float z : special) {
                bool finite = std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
                if (!same(Quaternion::Euler(x, y, z), finite ? full(x, y, z) : allNan)) {
                    ADD_FAILURE() << x << " " << y << " " << z;
                    if (++differ > 10) return;
                }
            }
    Random::InitState(11);
    for (int i = 0; i < 20000; ++i) {
        float v[3];
        for (float& a : v) {
            int pick = Random::Range(0, 4);
            a = pick == 0 ? 0.0f : pick == 1 ? -0.0f : Random::Range(-720.0f, 720.0f);
        }
        if (!same(Quaternion::Euler(v[0], v[1], v[2]), full(v[0], v[1], v[2]))) {
            ADD_FAILURE() << v[0] << " " << v[1] << " " << v[2];
            if (++differ > 10) return;
        }
    }
}

// The memo must hand back a kept turn only for the very same angle bits: +0 and -0 compare
// equal but turn out differently signed parts, and an axis may go from turning to not.
TEST(QuaternionTest, EulerMemoGivesTheBitsOfEuler) {
    const float angles[] = {0.0f,  -0.0f, 0.0f, 12.5f, 12.5f,    -12.5f, 1e-40f, -0.0f,
                            90.0f, 90.0f, NAN,  NAN,   INFINITY, 3e38f,  0.0f};
    auto same = [](Quaternion a, Quaternion b) {
        return std::memcmp(&a, &b, sizeof a) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
    };
    EulerMemo memo;
    // Each axis walks the list at its own pace, so that the memo sees every mix of kept and
    // new turns.
    for (int i = 0; i < 200; ++i) {
        const int n = static_cast<int>(std::size(angles));
        float x = angles[i % n], y = angles[(i / 3) % n], z = angles[(i / 7) % n];
        EXPECT_TRUE(same(memo(x, y, z), Quaternion::Euler(x, y, z))) << x << " " << y << " " << z;
    }
}

TEST(QuaternionTest, LookSlerpRotateTowardsAndInverse) {
    Quaternion look = Quaternion::LookRotation(Vector3::right());
    EXPECT_NEAR(look.eulerAngles().y, 90, 1e-3);
    Quaternion half = Quaternion::Slerp(Quaternion::identity(), look, 0.5f);
    EXPECT_NEAR(half.eulerAngles().y, 45, 1e-3);
    Quaternion step = Quaternion::RotateTowards(Quaternion::identity(), look, 30);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), step), 30, 1e-2);
    ExpectVec((Quaternion::Inverse(look) * look) * Vector3::forward(), Vector3::forward());
    ExpectVec(Quaternion::FromToRotation(Vector3::up(), Vector3::forward()) * Vector3::up(),
              Vector3::forward());
}

TEST(QuaternionTest, NormalizedDividesByTheLengthToTheBit) {
    auto bits = [](float v) {
        uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    // Squared lengths at and around 1, where a unit quaternion is returned as it is: whatever
    // it returns must be what dividing by the square root gives.
    const float w[] = {1.0f,
                       std::nextafter(1.0f, 2.0f),
                       std::nextafter(std::nextafter(1.0f, 2.0f), 2.0f),
                       std::nextafter(1.0f, 0.0f),
                       0.6f,
                       -1.0f,
                       2.0f};
    for (float ww : w) {
        for (float x : {0.0f, -0.0f, 1e-4f, 3e-4f, 5e-4f}) {
            Quaternion q{x, -0.0f, 0.0f, ww};
            float m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
            Quaternion n = q.normalized();
            SCOPED_TRACE(testing::Message() << "w " << ww << " x " << x);
            EXPECT_EQ(bits(n.x), bits(q.x / m));
            EXPECT_EQ(bits(n.y), bits(q.y / m));
            EXPECT_EQ(bits(n.z), bits(q.z / m));
            EXPECT_EQ(bits(n.w), bits(q.w / m));
        }
    }
    Quaternion tiny{0, 0, 0, 1e-9f};
    EXPECT_EQ(tiny.normalized().w, 1.0f);
}

TEST(GradientTest, EvaluatesBetweenKeysAndClampsOutside) {
    Gradient g({{Color::black(), 0.0f}, {Color::white(), 0.5f}, {Color::red(), 1.0f}},
               {{1.0f, 0.0f}, {0.0f, 1.0f}});
    Color quarter = g.Evaluate(0.25f);
    EXPECT_NEAR(quarter.r, 0.5f, 1e-5);
    EXPECT_NEAR(quarter.a, 0.75f, 1e-5);
    Color end = g.Evaluate(2.0f);
    EXPECT_NEAR(end.g, 0.0f, 1e-5);
    EXPECT_NEAR(g.Evaluate(-1.0f).r, 0.0f, 1e-5);
}
