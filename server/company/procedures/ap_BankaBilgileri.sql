-- The distributor's bank accounts that are in use, in their list order.
SELECT banka_adi, subesi, hesap_no, iban_no, aciklama
FROM tb_bankahesap
WHERE aktif = 'E'
ORDER BY sira, banka_adi, id;
