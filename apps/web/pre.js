// Runs inside the module before it starts. The page is already fetching the assets,
// the fonts and remote-config.json; the game waits for them and finds the assets under /assets.
Module['preRun'] = [].concat(Module['preRun'] || [], function() {
  Module['sabreStarted'] = true;  // the page no longer makes the WebGL context ahead of it
  addRunDependency('sabre-downloads');
  Module['sabreDownloads'].then(function(results) {
    Module['sabreAssets'] = results[0];  // read through TextFile (WebTextFile.cpp)
    if (typeof results[1] == 'string') Module['sabreRemoteConfig'] = results[1];
    Module['sabreFonts'] = new Uint8Array(results[2]);
    removeRunDependency('sabre-downloads');
  }, function(e) {
    Module['sabreProblem']('The game could not be loaded (' + e.message + '). Reload to try again.');
  });
});
