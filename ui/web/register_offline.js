// Offline and installable: once the page has loaded, its worker keeps the page's files. Opened
// as a file the page runs as well, but has no worker: only a served page can have one.
(function () {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
    var register = function () { navigator.serviceWorker.register('sw.js'); };
    if (document.readyState === 'complete') register();
    else addEventListener('load', register);
})();
