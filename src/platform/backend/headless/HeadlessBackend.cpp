// The headless backend lives here; the simulator uses it.
