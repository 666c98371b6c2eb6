// Installable and offline: the page's service worker (service-worker.js)
// keeps its files, so that it opens with no network. Only where a browser
// allows one: from a web server of its own machine or over https.
(function() {
'use strict';
if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
navigator.serviceWorker.register('service-worker.js', {updateViaCache: 'none'})
    .then(() => navigator.serviceWorker.ready)
    .then(() => {
      pageDebug.offlineReady = true;
    })
    .catch((error) => console.info('smithcalc: the page cannot be kept offline: ' + error));
})();
