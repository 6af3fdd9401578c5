#pragma once

// What the last frame cost, for the benchmark mode and the developer overlay.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;

    static RenderStats& frame() {
        static RenderStats stats;
        return stats;
    }
    static void Count(int triangles, int instances = 1) {
        RenderStats& s = frame();
        ++s.drawCalls;
        s.instances += instances;
        s.triangles += triangles * instances;
    }
};
