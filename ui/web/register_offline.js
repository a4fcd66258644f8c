// Offline and installable: once the page has loaded, its worker keeps the page's files.
(function () {
    if (!('serviceWorker' in navigator)) return;
    var register = function () { navigator.serviceWorker.register('sw.js'); };
    if (document.readyState === 'complete') register();
    else addEventListener('load', register);
})();
